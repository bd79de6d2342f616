// Tweens bound to objects die with them and run in the frame loop's tween phase.
#include <gtest/gtest.h>

#include "engine/motion/object_tweens.h"
#include "engine/runtime/engine.h"

namespace lb {
namespace {

// Runs whole engine frames of a sixtieth of a second and checks what tweens bound to an object do
// to its transform, and when their callbacks fire. Tweens are started between frames, so the
// number of frames run gives the time they have had.
class ObjectTweenTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.RunFrame(1.0f / 60.0f);
  }
  Engine engine_;
};

TEST_F(ObjectTweenTest, MovesTheObjectAndCompletesOnTime) {
  GameObject* o = engine_.world().CreateObject("O");
  bool done = false;
  TweenPosition(*o, {10, 0, 0}, 0.5f).SetEase(Ease::kLinear).OnComplete([&] { done = true; });
  // Half a second is 30 frames: 15 bring x to 5, the 29th is still short of the end and the 30th
  // completes.
  Frames(15);  // made outside a frame: the first frame's tween pass advances it
  EXPECT_NEAR(o->transform().position().x, 5.0f, 1e-3f);
  Frames(14);
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(o->transform().position().x, 10.0f);
}

TEST_F(ObjectTweenTest, ATweenDiesWithItsObjectWithoutCompleting) {
  GameObject* o = engine_.world().CreateObject("O");
  bool completed = false;
  bool killed = false;
  TweenHandle h =
      TweenLocalScale(*o, {2, 2, 2}, 1.0f).OnComplete([&] { completed = true; }).OnKill([&] {
        killed = true;
      });
  Frames(10);
  engine_.world().Destroy(o);
  // Far past the 60 frames the tween would have taken, so a late completion would show.
  Frames(120);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(killed);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(ObjectTweenTest, RotationsTakeTheShortWayAndKillTweensCanComplete) {
  GameObject* o = engine_.world().CreateObject("O");
  o->transform().SetEulerAngles({0, 350, 0});
  TweenEulerAngles(*o, {0, 10, 0}, 1.0f).SetEase(Ease::kLinear);
  // One frame past half way gives about 360.3, read as 0.3; at exactly half way, rounding could
  // give 359.99 instead.
  Frames(31);
  EXPECT_NEAR(o->transform().eulerAngles().y, 0.0f, 0.5f);  // half way: 350 -> 360 (0)
  // Passing true makes the tween jump to its end value before it goes.
  EXPECT_EQ(KillTweens(*o, true), 1);
  EXPECT_NEAR(o->transform().eulerAngles().y, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace lb
