// Timing, loops, easing and callback order of single tweens.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/ease.h"
#include "tests/engine/tween/tween_fixture.h"

namespace lb::test {
namespace {

// Checks single tweens by stepping the fixture's manager a whole number of 1/60 s frames and then
// comparing the written value, the callbacks and the handle with figures worked out by hand.
// Durations are chosen as whole frame counts, so 0.5 s means 30 frames, and linear easing is set
// where a value part way through is checked. Tests that run several cases share one manager and
// reset the fixture's state between them. The ease tests at the end need no manager and call the
// curve function directly.
struct FrameCase {
  float delay;
  float duration;
  int start_frame;
  int complete_frame;
};

// A delay uses up its own frames first: 0.55 s is 33 frames, so the tween starts on frame 33 and
// completes 30 frames later, on 63. With no delay it starts on frame 1, and a zero duration also
// completes there.
TEST_F(TweenTest, StartsAndCompletesOnTheExactFrame) {
  // 0.5 s at 1/60 s must take 30 frames, not 31, however the step sums up.
  const FrameCase cases[] = {
      {0.0f, 0.5f, 1, 30},   {0.0f, 1.0f, 1, 60},    {0.0f, 7.0f, 1, 420},
      {0.55f, 0.5f, 33, 63}, {2.0f, 3.1f, 120, 306}, {0.0f, 0.0f, 1, 1},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delay << " duration " << c.duration);
    frame = 0;
    value = 0.0f;
    // Run raises `frame` only after Update returns, so a callback fired during the first update
    // still sees 0; hence the `frame + 1` below.
    int started = 0, completed = 0;
    FloatTo(10.0f, c.duration)
        .SetDelay(c.delay)
        .OnStart([&] { started = frame + 1; })
        .OnComplete([&] { completed = frame + 1; });
    Run(c.complete_frame + 5);
    EXPECT_EQ(started, c.start_frame);
    EXPECT_EQ(completed, c.complete_frame);
    EXPECT_EQ(value, 10.0f);
  }
}

// Start waits for the first update instead of firing at creation, and comes before that frame's
// update. The third frame fires update, step, complete and kill together, so kill also follows a
// natural end.
TEST_F(TweenTest, NaturalCompletionFiresCallbacksInOrderAndFreesTheTween) {
  TweenHandle h = FloatTo(1.0f, 0.05f);  // three frames
  Record(h);
  Run(3);
  const std::vector<std::string> expected = {"start", "update",   "update", "update",
                                             "step",  "complete", "kill"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(value, 1.0f);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartValueWhenItStarts) {
  value = 5.0f;
  FloatTo(0.0f, 1.0f).SetDelay(1.0f).SetEase(Ease::kLinear);
  Run(30);
  EXPECT_EQ(value, 5.0f);  // nothing written during the delay
  value = 20.0f;           // someone else moved it meanwhile
  Run(60);                 // 1.0 s: starts; then 0.5 s into the tween
  // Halfway from 20 to 0. A start value read at creation would have given 2.5 instead.
  EXPECT_NEAR(value, 10.0f, 1e-3f);
}

TEST_F(TweenTest, YoyoForeverGoesThereAndBackEachLegTheSetDuration) {
  // The spin indicator: -30 to +30 in 0.75 s, back and forth forever.
  value = -30.0f;
  int steps = 0;
  TweenHandle h = FloatTo(30.0f, 0.75f)
                      .SetEase(Ease::kLinear)
                      .SetLoops(-1, LoopType::kYoyo)
                      .OnStepComplete([&] { ++steps; });
  const struct {
    int frame;
    float value;
  } samples[] = {{15, -10.0f}, {45, 30.0f}, {60, 10.0f}, {90, -30.0f}, {135, 30.0f}, {180, -30.0f}};
  // Sample frames are absolute and must ascend, since each pass runs only the difference. A leg is
  // 45 frames, so frame 60 is 15 frames into the way back: 30 - 60 * 15/45 = 10.
  for (const auto& s : samples) {
    Run(s.frame - frame);
    EXPECT_NEAR(value, s.value, 1e-3f) << "frame " << s.frame;
  }
  EXPECT_EQ(steps, 4);
  Run(6000);
  EXPECT_TRUE(h.IsActive());
  EXPECT_GE(value, -30.0f - 1e-3f);
  EXPECT_LE(value, 30.0f + 1e-3f);
  EXPECT_EQ(h.Duration(), INFINITY);
}

TEST_F(TweenTest, RestartAndIncrementalLoops) {
  struct LoopCase {
    LoopType type;
    float mid_second_loop;
    float end;
  };
  const LoopCase cases[] = {{LoopType::kRestart, 5.0f, 10.0f},
                            {LoopType::kIncremental, 15.0f, 30.0f},
                            {LoopType::kYoyo, 5.0f, 10.0f}};
  // Each loop is 30 frames. At frame 45 yoyo is halfway back and restart halfway out, so both read
  // 5, while incremental has added a full 10 first. Three yoyo loops end on an outward leg, at 10.
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    value = 0.0f;
    frame = 0;
    int steps = 0, completes = 0;
    TweenHandle h = FloatTo(10.0f, 0.5f)
                        .SetEase(Ease::kLinear)
                        .SetLoops(3, c.type)
                        .OnStepComplete([&] { ++steps; })
                        .OnComplete([&] { ++completes; });
    Run(45);  // half way through the second loop
    EXPECT_NEAR(value, c.mid_second_loop, 1e-3f);
    EXPECT_EQ(h.CompletedLoops(), 1);
    // RunUntil counts from the reset `frame`, so the 45 frames already run are included in the 90.
    EXPECT_EQ(RunUntil(100, [&] { return !h.IsActive(); }), 90);
    EXPECT_EQ(value, c.end);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(TweenTest, IntTweenRoundsAndElapsedReportsPlayTime) {
  int angle = -1;
  TweenHandle h = tweens.FromTo<int>([&](int v) { angle = v; }, 0, 180, 0.5f)
                      .SetEase(Ease::kLinear)
                      .SetDelay(0.25f);
  Run(15 + 7);  // 7 frames into the tween: 180 * 7/30 = 42
  EXPECT_EQ(angle, 42);
  // Elapsed and Duration both leave out the 15 frames of delay.
  EXPECT_NEAR(h.Elapsed(), 7.0 / 60.0, 1e-6);
  EXPECT_NEAR(h.Duration(), 0.5, 1e-6);
  EXPECT_NEAR(h.Delay(), 0.25, 1e-6);
  Run(23);
  EXPECT_EQ(angle, 180);
}

TEST_F(TweenTest, VectorAndQuaternionTweensLandOnTheirEnds) {
  Vec4 colour(1.0f, 1.0f, 1.0f, 0.0f);
  Quat q(1.0f, 0.0f, 0.0f, 0.0f);
  const Quat target = EulerToQuat({0.0f, 90.0f, 0.0f});
  tweens.To<Vec4>([&] { return colour; }, [&](Vec4 v) { colour = v; }, Vec4(1.0f), 0.3f);
  tweens.To<Quat>([&] { return q; }, [&](Quat v) { q = v; }, target, 0.3f).SetEase(Ease::kLinear);
  Run(9);
  // 9 of 18 frames at linear ease is half of the 90 degree turn.
  EXPECT_NEAR(AngleBetween(ForwardOf(q), ForwardOf(target)), 45.0f, 0.1f);
  Run(9);
  EXPECT_EQ(colour, Vec4(1.0f));
  EXPECT_NEAR(AngleBetween(ForwardOf(q), ForwardOf(target)), 0.0f, 0.01f);
}

TEST_F(TweenTest, TweensWriteInCreationOrderEvenInRecycledSlots) {
  // A delayed rotation created after a path must write after the path's look-at in each frame.
  std::vector<char> writes;
  // `name` is captured by value because the parameter is gone once writer returns, while the
  // setter runs on later frames.
  auto writer = [&](char name) {
    return tweens.FromTo<float>([&writes, name](float) { writes.push_back(name); }, 0, 1, 1);
  };
  TweenHandle x = writer('x');
  writer('y');
  x.Kill();
  Run(1);       // x's slot is free now
  writer('z');  // takes x's slot, but was created after y
  writes.clear();
  Run(2);
  // Visiting by slot would put z before y.
  EXPECT_EQ(writes, (std::vector<char>{'y', 'z', 'y', 'z'}));
}

TEST(EaseTest, EveryCurveHitsItsEndsExactly) {
  // The loop relies on consecutive enumerators; a curve placed after kInOutElastic would not be
  // covered. Inputs outside 0 to 1 clamp to the nearer end, and NaN gives 0.
  for (int e = static_cast<int>(Ease::kDefault); e <= static_cast<int>(Ease::kInOutElastic); ++e) {
    SCOPED_TRACE(e);
    EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f);
    EXPECT_EQ(EaseValue(static_cast<Ease>(e), -3.0f), 0.0f);
    EXPECT_EQ(EaseValue(static_cast<Ease>(e), 7.0f), 1.0f);
    EXPECT_EQ(EaseValue(static_cast<Ease>(e), NAN), 0.0f);
  }
}

TEST(EaseTest, CurvesHaveTheirShape) {
  EXPECT_EQ(EaseValue(Ease::kDefault, 0.3f), EaseValue(Ease::kOutQuad, 0.3f));
  EXPECT_NEAR(EaseValue(Ease::kOutQuad, 0.5f), 0.75f, 1e-6f);
  EXPECT_NEAR(EaseValue(Ease::kLinear, 0.3f), 0.3f, 1e-6f);
  EXPECT_NEAR(EaseValue(Ease::kInOutSine, 0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(EaseValue(Ease::kInOutSine, 0.25f), 0.5f - 0.5f * std::cos(kPi * 0.25f) + 0.0f,
              1e-6f);
  EXPECT_GT(EaseValue(Ease::kOutBack, 0.8f), 1.0f);  // overshoots
  // Out-bounce touches 1 at the end of its first fall (t = 1 / 2.75) and bounces back below it.
  EXPECT_NEAR(EaseValue(Ease::kOutBounce, 1.0f / 2.75f), 1.0f, 1e-5f);
  // 0.5 lies between the first touch at 1/2.75 and the second at 2/2.75.
  EXPECT_LT(EaseValue(Ease::kOutBounce, 0.5f), 1.0f);
}

}  // namespace
}  // namespace lb::test
