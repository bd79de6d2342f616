// Ball aiming and the throw: the gesture rules a player feels under the finger.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/physics/physics_components.h"
#include "game/lane/ball_controller.h"
#include "game/lane/bowling_camera_controller.h"
#include "game/lane/game_play_controller.h"
#include "game/lane/game_play_manager.h"
#include "tests/game/lane/ball_ready.h"
#include "tests/support/lane_fixture.h"

namespace lb {
namespace {

// Feeds press, drag and release events straight into the ball controller and checks what the ball,
// the camera state and the event log make of them. The fixture's constructor waits until the first
// ball can be aimed and stores its resting place, so tests measure movement from there. A gesture
// runs one frame after each drag but none after the release, so the checks that follow see what
// the release did at once. A derived fixture repeats the setup with the tutorial still to be
// played.
class BallInputTest : public test::LaneFixture {
 protected:
  // The stored flag goes in through the base class, so it is in place before LoadScene. The wait
  // uses EXPECT because gtest's fatal ASSERT macros cannot be used in a constructor.
  explicit BallInputTest(int tutorial_played = 1)
      : LaneFixture({{"IsTutorialPlayed", tutorial_played}}) {
    LoadScene();
    EXPECT_TRUE(RunUntil(test::BallReadyPickingIfOffered, 8.0f))
        << "the first ball arrives and is ready";
    ball_ = BallController::Inst();
    start_ = ball_->transform().position();
  }
  static bool Ready() {
    const auto* cam = Bowling_CameraController::Inst();
    return BallController::Inst() != nullptr && cam != nullptr &&
           cam->CameraFollowType == CameraFollowType::Idle;
  }
  // One gesture: press, then one drag event a frame through `path`, then release.
  void Gesture(Vec2 press, const std::vector<Vec2>& path, bool release = true) {
    // One event is reused throughout, so the release happens at the last point of the path.
    PointerEvent e;
    e.position = press;
    ball_->OnPointerDown(e);
    for (const Vec2& p : path) {
      e.position = p;
      ball_->OnPointerDrag(e);
      Frames(1);
    }
    // Without the release the finger stays down and a test can add drags to the same gesture.
    if (release) ball_->OnPointerUp(e);
  }
  bool Thrown() const { return Bowling_CameraController::Inst()->BallIsThrown; }

  BallController* ball_ = nullptr;
  Vec3 start_{0.0f};
};

TEST_F(BallInputTest, TheDeadZoneAndTheFortyFiveDegreeTie) {
  // 3 px on both axes is about 4.2 px of travel, still under the limit.
  Gesture({540, 500}, {{543, 503}}, false);
  EXPECT_EQ(Bowling_CameraController::Inst()->MovementType, MovementType::Idle)
      << "within 5 px nothing is decided";
  EXPECT_LT(glm::distance(ball_->transform().position(), start_), 1e-4f);
  // Measured from the press at (540, 500), this is 10 px across and 10 px up: the exact tie.
  ball_->OnPointerDrag(PointerEvent{{550, 510}, {}, {}});
  EXPECT_EQ(Bowling_CameraController::Inst()->MovementType, MovementType::Side)
      << "45 degrees counts as sideways";
}

TEST_F(BallInputTest, SidewaysDragClampsTheLineButTheRollFollowsTheWholeDrag) {
  const float start_roll = ball_->transform().localEulerAngles().z;
  // The first drag settles the direction; the second ends 2000 px from the press.
  Gesture({540, 500}, {{560, 500}, {2540, 500}});
  EXPECT_FLOAT_EQ(ball_->transform().position().x, GamePlayManager::MaxXForDrag);
  EXPECT_FLOAT_EQ(ball_->transform().position().z, start_.z);
  // a = 2000 / 50 = 40 units of drag: the roll angle is 25 degrees a unit, unclamped.
  const float expected = WrapAngle360(start_roll - 25.0f * 40.0f);
  // From a start roll of 0, for example, -1000 degrees wraps to 80.
  EXPECT_NEAR(ball_->transform().eulerAngles().z, expected, 0.05f);
  Gesture({540, 500}, {{530, 500}, {-5000, 500}});
  EXPECT_FLOAT_EQ(ball_->transform().position().x, GamePlayManager::MinXForDrag);
}

TEST_F(BallInputTest, ASwingReleasedWithoutAFlickReturnsToItsRestingPlace) {
  Gesture({540, 500}, {{540, 480}, {540, 420}, {540, 400}});
  EXPECT_FALSE(Thrown());
  EXPECT_LT(glm::distance(ball_->transform().position(), start_), 1e-4f);
}

TEST_F(BallInputTest, FlickThresholdsThrowOnlyOnAFastEnoughUpwardMove) {
  // The screen is 1920 px high: a flick must move more than 128 px upwards between two drags.
  const float limit = 1920.0f / 15.0f;
  // 480 to 608 is exactly 128 px, so the limit itself must not count as a flick.
  Gesture({540, 500}, {{540, 480}, {540, 480 + limit}});
  EXPECT_FALSE(Thrown()) << "exactly a fifteenth is not enough";
  Gesture({540, 500}, {{540, 480}, {540, 200}});
  EXPECT_FALSE(Thrown()) << "a flick downwards never throws";
  Gesture({540, 500}, {{560, 500}, {560, 900}});
  EXPECT_FALSE(Thrown()) << "a gesture decided as sideways never throws";
  // 129 px passes. This gesture comes last because the earlier ones need a ball that has not been
  // thrown.
  Gesture({540, 500}, {{540, 480}, {540, 480 + limit + 1.0f}});
  EXPECT_TRUE(Thrown());
  EXPECT_EQ(Events("throw").size(), 1u);
}

TEST_F(BallInputTest, TheThrowGivesTheSlotsLaunchSpeedAndClearsUsedBallsAfterTwo) {
  auto* rb = ball_->gameObject().GetComponent<RigidBody>();
  ball_->SetBallMass(3.5f, 0);
  // One ball is already listed, so this throw is the second.
  GamePlayController::Inst()->UsedBall = {2};
  ball_->ThrowBall();
  EXPECT_TRUE(GamePlayController::Inst()->UsedBall.empty())
      << "the second ball of a frame clears the list";
  Frames(2);
  // Force times one 0.02 s step over mass: 28000 * 0.02 / 3.5 = 160.
  EXPECT_NEAR(glm::length(rb->velocity()), 28000.0f * 0.02f / 3.5f, 25.0f);
  EXPECT_FLOAT_EQ(BallController::LaunchForce(7), 32000.0f);
}

TEST_F(BallInputTest, InputIsIgnoredWhileTheThrowBelongsToTheComputer) {
  // The flag is static and outlives this test's objects, so it is put back by hand at the end.
  GamePlayManager::IsBallThrowAutomatic = true;
  Gesture({540, 500}, {{600, 500}, {640, 500}});
  EXPECT_LT(glm::distance(ball_->transform().position(), start_), 1e-4f);
  GamePlayManager::IsBallThrowAutomatic = false;
}

TEST_F(BallInputTest, TheSidewaysExitEndsTheRollOnlyPastTheBoundaries) {
  auto* cam = Bowling_CameraController::Inst();
  auto* rb = ball_->gameObject().GetComponent<RigidBody>();
  // A kinematic body is not moved by forces or gravity, so the ball stays exactly where the test
  // puts it.
  rb->SetKinematic(true);
  cam->BallIsThrown = true;
  ball_->transform().SetPosition({GamePlayManager::MinXBoundary, 2.5f, 0.0f});
  Frames(2);
  EXPECT_TRUE(cam->BallIsThrown) << "the boundary itself is on the lane";
  ball_->transform().SetPosition({GamePlayManager::MinXBoundary - 0.01f, 2.5f, 0.0f});
  Frames(2);
  EXPECT_FALSE(cam->BallIsThrown);
  ASSERT_EQ(Events("roll_end").size(), 1u);
  EXPECT_EQ(Events("roll_end")[0]["by"], "side");
}

class TutorialBallInputTest : public BallInputTest {
 protected:
  // The flag must reach the base constructor, which loads the scene; setting it in this body would
  // be too late.
  TutorialBallInputTest() : BallInputTest(0) {}
};

TEST_F(TutorialBallInputTest, BeforeTheTutorialIsPlayedSwingsNeverThrow) {
  EXPECT_EQ(GamePlayController::Inst()->TutorialIndex, 0) << "the first ball shows the first step";
  // The same swing is used again at step 1, where it advances the tutorial but still throws
  // nothing.
  Gesture({540, 500}, {{540, 480}, {540, 900}});
  EXPECT_LT(glm::distance(ball_->transform().position(), start_), 1e-4f)
      << "step 0 takes only sideways drags";
  Gesture({540, 500}, {{560, 500}, {600, 500}});
  EXPECT_EQ(GamePlayController::Inst()->TutorialIndex, 1);
  Gesture({540, 500}, {{540, 480}, {540, 900}});
  EXPECT_FALSE(Thrown());
  EXPECT_EQ(GamePlayController::Inst()->TutorialIndex, 2);
}

}  // namespace
}  // namespace lb
