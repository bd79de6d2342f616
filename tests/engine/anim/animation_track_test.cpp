// Keyframe tracks: interpolation between and around keys, instant jumps, active steps and how each
// property is written.
#include "engine/anim/animation_track.h"

#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/runtime/engine.h"

namespace lb {
namespace {

TEST(AnimationTrackTest, SamplesEachInterpolationBetweenAndAroundItsKeys) {
  struct Case {
    const char* what;
    Interpolation interpolation;
    float time;
    float expected;
  };
  // With values 0 at 0 s and 10 at 1 s, half way gives 10 * 0.5 * 0.5 = 2.5 for in-quad and 10 *
  // (1 - 0.25) = 7.5 for out-quad. Outside the keys the nearest value holds, so out-back does not
  // overshoot after the end.
  const Case cases[] = {
      {"linear half way", Interpolation::Linear(), 0.5f, 5.0f},
      {"linear quarter", Interpolation::Linear(), 0.25f, 2.5f},
      {"step holds the first key", Interpolation::Step(), 0.99f, 0.0f},
      {"step lands on the next key", Interpolation::Step(), 1.0f, 10.0f},
      {"eased in-quad half way", Interpolation::Eased(Ease::kInQuad), 0.5f, 2.5f},
      {"eased out-quad half way", Interpolation::Eased(Ease::kOutQuad), 0.5f, 7.5f},
      {"before the first key", Interpolation::Linear(), -1.0f, 0.0f},
      {"after the last key", Interpolation::Eased(Ease::kOutBack), 3.0f, 10.0f},
  };
  for (const Case& c : cases) {
    AnimationTrack track("", AnimatedProperty::kLocalPosition);
    // The interpolation belongs to the key a stretch starts from, so the case's choice goes on the
    // key at 0; the key at 1 keeps the default.
    track.Key(1.0f, 10.0f).Key(0.0f, 0.0f, c.interpolation);  // added out of order on purpose
    EXPECT_NEAR(track.Sample(c.time).x, c.expected, 1e-5f) << c.what;
  }
}

TEST(AnimationTrackTest, TwoKeysAtOneTimeJumpAndActiveTracksAlwaysStep) {
  AnimationTrack jump("", AnimatedProperty::kLocalScale);
  // Of two keys at one time, the first ends the stretch before it and the second takes over from
  // that exact time: 4.995 at 0.999 s, then 20 at 1 s. Keys with equal times must therefore keep
  // the order they were added in.
  jump.Key(0.0f, 0.0f).Key(1.0f, 5.0f).Key(1.0f, 20.0f).Key(2.0f, 20.0f);
  EXPECT_NEAR(jump.Sample(0.5f).x, 2.5f, 1e-5f);
  EXPECT_NEAR(jump.Sample(0.999f).x, 4.995f, 1e-3f);
  EXPECT_FLOAT_EQ(jump.Sample(1.0f).x, 20.0f);

  AnimationTrack active("", AnimatedProperty::kActive);
  // Linear is asked for on purpose: were it obeyed, 0.9 s would give 0.9 instead of 0.
  active.Key(0.0f, Vec4(0.0f), Interpolation::Linear()).Key(1.0f, true);
  EXPECT_FLOAT_EQ(active.Sample(0.9f).x, 0.0f);
  EXPECT_FLOAT_EQ(active.Sample(1.0f).x, 1.0f);

  AnimationTrack empty("", AnimatedProperty::kLocalPosition);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(empty.Sample(0.5f), Vec4(0.0f));
}

TEST(AnimationTrackTest, WritesBuiltInAndCustomProperties) {
  Engine engine;
  GameObject* o = engine.world().CreateObject("O");
  // An unusual position, checked again at the end, shows that no track below touched a property
  // that was not its own.
  o->transform().SetLocalPosition({7, 7, 7});

  AnimationTrack scale("", AnimatedProperty::kLocalScale);
  scale.Key(0.0f, Vec3(1.0f)).Key(1.0f, Vec3(3.0f, 5.0f, 7.0f));
  // Half way from (1, 1, 1) to (3, 5, 7), each component on its own.
  scale.Apply(*o, 0.5f);
  EXPECT_EQ(o->transform().localScale(), Vec3(2.0f, 3.0f, 4.0f));

  // Euler angles go per component, not the short way: 0 -> 360 is a full turn.
  AnimationTrack spin("", AnimatedProperty::kLocalEulerAngles);
  spin.Key(0.0f, Vec3(0.0f)).Key(1.0f, Vec3(0.0f, 360.0f, 0.0f));
  // Half of a full turn is 180 degrees; the short way from 0 to 360 would not move at all.
  spin.Apply(*o, 0.5f);
  EXPECT_NEAR(o->transform().localEulerAngles().y, 180.0f, 1e-3f);

  AnimationTrack active("", AnimatedProperty::kActive);
  active.Key(0.0f, false).Key(1.0f, true);
  active.Apply(*o, 0.5f);
  EXPECT_FALSE(o->activeSelf());
  // The track has to be able to write to an object that its own earlier step made inactive.
  active.Apply(*o, 1.0f);
  EXPECT_TRUE(o->activeSelf());

  // Starts at a value the track cannot produce, so a setter that was not called shows up.
  Vec4 seen(-1.0f);
  GameObject* seen_on = nullptr;
  AnimationTrack custom("", "groupAlpha", [&](GameObject& target, const Vec4& v) {
    seen_on = &target;
    seen = v;
  });
  // The second key is at 2 s, so applying at 1 s gives half of each component.
  custom.Key(0.0f, Vec4(0, 0, 0, 0)).Key(2.0f, Vec4(1, 2, 3, 4));
  custom.Apply(*o, 1.0f);
  EXPECT_EQ(seen_on, o);
  EXPECT_EQ(seen, Vec4(0.5f, 1.0f, 1.5f, 2.0f));
  EXPECT_EQ(custom.propertyName(), "groupAlpha");

  // An empty track and a custom track without a setter write nothing.
  AnimationTrack none("", AnimatedProperty::kLocalPosition);
  none.Apply(*o, 0.5f);
  AnimationTrack no_setter("", "alpha", nullptr);
  no_setter.Key(0.0f, 1.0f).Apply(*o, 0.0f);
  EXPECT_EQ(o->transform().localPosition(), Vec3(7, 7, 7));
}

}  // namespace
}  // namespace lb
