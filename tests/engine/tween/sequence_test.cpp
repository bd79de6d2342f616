// Sequences: layout (append, join, insert, intervals, callbacks), timing to the frame, loops,
// kills, and refusal of changes that would break the layout.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.h"
#include "tests/engine/tween/tween_fixture.h"

namespace lb::test {
namespace {

class SequenceTest : public TweenTest {
 protected:
  // Records the frame of an event.
  TweenHandle::Callback At(const std::string& name) {
    return [this, name] { frames[name] = frame + 1; };
  }
  std::map<std::string, int> frames;
};

TEST_F(SequenceTest, ItemsRunAtTheirPlaceOnTheTimeline) {
  float a = 0, b = 0, c = 0;
  auto ta = tweens.FromTo<float>([&](float v) { a = v; }, 0, 1, 0.5f).OnComplete(At("a done"));
  auto tb = tweens.FromTo<float>([&](float v) { b = v; }, 0, 1, 0.25f).OnComplete(At("b done"));
  auto tc = tweens.FromTo<float>([&](float v) { c = v; }, 0, 1, 0.5f)
                .OnStart(At("c start"))
                .OnComplete(At("c done"));
  auto td = tweens.FromTo<float>([&](float) {}, 0, 1, 0.2f).OnStart(At("d start"));
  SequenceHandle seq = tweens.CreateSequence()
                           .Append(ta)
                           .Join(tb)              // with a, at 0
                           .AppendInterval(0.5f)  // 0.5 .. 1.0
                           .AppendCallback(At("callback 1.0"))
                           .Append(tc)  // 1.0 .. 1.5
                           .InsertCallback(0.25f, At("callback 0.25"))
                           .Insert(1.1f, td)
                           .OnStart(At("seq start"))
                           .OnComplete(At("seq done"));
  EXPECT_NEAR(seq.Duration(), 1.5, 1e-6);
  EXPECT_EQ(tweens.ActiveCount(), 1u);  // the children belong to the sequence
  Run(100);
  const std::map<std::string, int> expected = {
      {"seq start", 1}, {"b done", 15},  {"callback 0.25", 15},
      {"a done", 30},   {"c start", 60}, {"callback 1.0", 60},
      {"d start", 66},  {"c done", 90},  {"seq done", 90}};
  EXPECT_EQ(frames, expected);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(c, 1.0f);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(tc.IsActive());
}

TEST_F(SequenceTest, CallbackAfterATweenRunsAfterItCompletesInTheSameFrame) {
  auto t = FloatTo(1.0f, 0.5f);
  Record(t, "t.");
  tweens.CreateSequence()
      .Append(t)
      .AppendCallback([this] { events.push_back("callback"); })
      .OnComplete([this] { events.push_back("seq.complete"); });
  Run(30);
  // The sequence's tweens die with it, after its completion.
  const std::vector<std::string> tail = {"t.step", "t.complete", "callback", "seq.complete",
                                         "t.kill"};
  EXPECT_EQ(Last(5), tail);
}

TEST_F(SequenceTest, PrependIntervalAndDelayShiftEverything) {
  auto t = FloatTo(1.0f, 0.5f).OnStart(At("t start")).OnComplete(At("t done"));
  tweens.CreateSequence()
      .InsertCallback(0.0f, At("callback 0"))
      .Append(t)
      .PrependInterval(0.25f)
      .SetDelay(0.5f)
      .OnStart(At("seq start"));
  Run(100);
  const std::map<std::string, int> expected = {
      {"seq start", 30}, {"callback 0", 45}, {"t start", 45}, {"t done", 75}};
  EXPECT_EQ(frames, expected);
}

TEST_F(SequenceTest, ConsecutiveMovesOfOneValueHandOver) {
  // The alert: fade to 0.5, then back to 0; the second fade reads its start when it starts.
  value = 0.0f;
  SequenceHandle seq = tweens.CreateSequence()
                           .Append(FloatTo(0.5f, 0.25f).SetEase(Ease::kLinear))
                           .Append(FloatTo(0.0f, 0.25f).SetEase(Ease::kLinear));
  Run(15);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  EXPECT_TRUE(seq.IsPlaying());
  Run(8);
  EXPECT_NEAR(value, 0.5f - 0.5f * 8.0f / 15.0f, 1e-4f);
  Run(7);
  EXPECT_EQ(value, 0.0f);
  EXPECT_FALSE(seq.IsPlaying());
}

TEST_F(SequenceTest, LoopsRewindTheirTweensInOrder) {
  struct Case {
    LoopType type;
    float mid_second_loop;
  };
  // Two moves of one value: 0 -> 10 then 10 -> 20. Rewinding must leave the first move's value,
  // not the second's start, in place.
  for (const Case& c : {Case{LoopType::kRestart, 5.0f}, Case{LoopType::kYoyo, 15.0f}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    value = 0.0f;
    int steps = 0;
    SequenceHandle seq = tweens.CreateSequence()
                             .Append(FloatTo(10.0f, 0.5f).SetEase(Ease::kLinear))
                             .Append(FloatTo(20.0f, 0.5f).SetEase(Ease::kLinear))
                             .SetLoops(2, c.type)
                             .OnStepComplete([&] { ++steps; });
    Run(59);
    EXPECT_NEAR(value, 20.0f - 10.0f / 30.0f, 1e-3f);
    Run(1);  // the loop boundary: a restart shows the start again, a yoyo turns at the end
    EXPECT_NEAR(value, c.type == LoopType::kYoyo ? 20.0f : 0.0f, 1e-4f);
    Run(15);  // a quarter into the second loop
    EXPECT_NEAR(value, c.mid_second_loop, 1e-3f);
    Run(45);
    EXPECT_EQ(value, c.type == LoopType::kYoyo ? 0.0f : 20.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(seq.IsActive());
  }
}

TEST_F(SequenceTest, KillingASequenceKillsItsTweens) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    events.clear();
    value = 0.0f;
    auto first = FloatTo(1.0f, 0.5f);
    auto second = FloatTo(2.0f, 0.5f);
    Record(first, "first.");
    Record(second, "second.");
    SequenceHandle seq = tweens.CreateSequence().Append(first).AppendCallback(
        [this] { events.push_back("callback"); });
    seq.Append(second);
    Record(seq, "seq.");
    Run(10);
    second.Kill();  // refused: the sequence drives it
    EXPECT_TRUE(second.IsActive());
    seq.Kill(complete);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(events.back(), "seq.kill");
    EXPECT_EQ(std::count(events.begin(), events.end(), "first.kill"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "second.kill"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "seq.complete"), complete ? 1 : 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "callback"), complete ? 1 : 0);
    if (complete) {
      EXPECT_EQ(value, 2.0f);
    } else {
      EXPECT_LT(value, 1.0f);
    }
  }
}

TEST_F(SequenceTest, SequenceDiesWithTheTargetOfAnyOfItsTweens) {
  bool ball_alive = true;
  auto slide = FloatTo(1.0f, 0.5f);
  auto swing = FloatTo(2.0f, 0.5f).SetAlive([&] { return ball_alive; });
  bool thrown = false;
  SequenceHandle seq = tweens.CreateSequence()
                           .Append(slide)
                           .Append(swing)
                           .AppendCallback([&] { thrown = true; })
                           .OnComplete([] { FAIL() << "completed"; });
  Record(seq);
  Run(10);
  ball_alive = false;  // the ball is destroyed before the swing even starts
  Run(1);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(thrown);
  EXPECT_EQ(events.back(), "kill");

  // Killing by owner reaches sequences holding one of the owner's tweens.
  SequenceHandle owned =
      tweens.CreateSequence().Append(tweens.FromTo<float>([](float) {}, 0, 1, 1).SetOwner(42));
  EXPECT_EQ(tweens.KillAllWithOwner(42), 1);
  EXPECT_FALSE(owned.IsActive());
}

TEST_F(SequenceTest, LayoutChangesThatWouldBreakItAreRefused) {
  std::vector<std::string> warnings;
  const int sink = log::AddSink([&](LogLevel, std::string_view m) { warnings.emplace_back(m); });
  auto playing = FloatTo(1.0f, 1.0f);
  Run(1);
  SequenceHandle seq = tweens.CreateSequence();
  seq.Append(playing);  // already playing
  auto forever = FloatTo(1.0f, 0.5f).SetLoops(-1, LoopType::kYoyo);
  seq.Append(forever);  // accepted, plays once
  EXPECT_NEAR(seq.Duration(), 0.5, 1e-6);
  SequenceHandle other = tweens.CreateSequence();
  other.Append(forever);  // already in a sequence
  seq.Append(seq);        // itself
  forever.SetLoops(3);    // fixed inside a sequence
  Run(1);
  seq.Append(FloatTo(1.0f, 1.0f));  // seq has started
  EXPECT_NEAR(seq.Duration(), 0.5, 1e-6);
  log::RemoveSink(sink);
  EXPECT_EQ(warnings.size(), 6u);
  EXPECT_TRUE(playing.IsActive());  // the refused tween plays on by itself
}

TEST_F(SequenceTest, NestedSequencesPlayInside) {
  float a = 0;
  SequenceHandle inner = tweens.CreateSequence()
                             .AppendInterval(0.25f)
                             .Append(tweens.FromTo<float>([&](float v) { a = v; }, 0, 1, 0.25f))
                             .OnComplete(At("inner done"));
  tweens.CreateSequence().AppendInterval(0.5f).Append(inner).OnComplete(At("outer done"));
  Run(60);
  const std::map<std::string, int> expected = {{"inner done", 60}, {"outer done", 60}};
  EXPECT_EQ(frames, expected);
  EXPECT_EQ(a, 1.0f);
}

}  // namespace
}  // namespace lb::test
