// Killing (with and without completing), liveness, owners, handles, and changes made from inside
// callbacks while the manager is updating.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "tests/engine/tween/tween_fixture.h"

namespace lb::test {
namespace {

TEST_F(TweenTest, KillWithoutCompletingStopsWhereItIs) {
  TweenHandle h = FloatTo(10.0f, 1.0f).SetEase(Ease::kLinear);
  Record(h);
  Run(30);
  h.Kill();
  EXPECT_NEAR(value, 5.0f, 1e-3f);
  EXPECT_EQ(events.back(), "kill");
  EXPECT_EQ(std::count(events.begin(), events.end(), "complete"), 0);
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(h.IsPlaying());
  const float at_kill = value;
  h.Kill(true);  // a dead handle does nothing, even asked to complete
  Run(60);
  EXPECT_EQ(value, at_kill);
  EXPECT_EQ(std::count(events.begin(), events.end(), "kill"), 1);
}

TEST_F(TweenTest, KillCompletingJumpsToTheEndThenCompletesThenKills) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    int frames_before;
    float expected;
  };
  const Case cases[] = {
      {"once, half way", 1, LoopType::kRestart, 30, 10.0f},
      {"during the delay", 1, LoopType::kRestart, 0, 10.0f},
      {"two yoyo loops end where they began", 2, LoopType::kYoyo, 10, 0.0f},
      {"forever yoyo, forward leg", -1, LoopType::kYoyo, 30, 10.0f},
      {"forever yoyo, backward leg", -1, LoopType::kYoyo, 90, 0.0f},
      {"forever incremental, third loop", -1, LoopType::kIncremental, 150, 30.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    value = 0.0f;
    events.clear();
    TweenHandle h = FloatTo(10.0f, 1.0f).SetLoops(c.loops, c.type);
    if (c.frames_before == 0) h.SetDelay(0.5f);
    Record(h);
    Run(c.frames_before);
    h.Kill(true);
    EXPECT_NEAR(value, c.expected, 1e-4f);
    const std::vector<std::string> tail = {"update", "step", "complete", "kill"};
    EXPECT_EQ(Last(4), tail);
    EXPECT_EQ(events.front(), "start");
    EXPECT_FALSE(h.IsActive());
  }
}

TEST_F(TweenTest, TweenWhoseTargetDiesIsKilledWithoutCompleting) {
  // A stand-in for an object: touching it after its destruction is the fault to catch.
  struct Target {
    bool alive = true;
    float x = 0.0f;
  } target;
  auto get = [&] {
    if (!target.alive) ADD_FAILURE() << "read a destroyed target";
    return target.x;
  };
  auto set = [&](float v) {
    if (!target.alive) ADD_FAILURE() << "wrote a destroyed target";
    target.x = v;
  };
  TweenHandle h = tweens.To<float>(get, set, 1.0f, 1.0f).SetAlive([&] { return target.alive; });
  Record(h);
  Run(10);
  EXPECT_GT(target.x, 0.0f);
  target.alive = false;  // destroyed between frames
  Run(1);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(events.back(), "kill");
  EXPECT_EQ(std::count(events.begin(), events.end(), "complete"), 0);

  // Asking a dead target's tween to complete does not write through it either.
  TweenHandle h2 = tweens.To<float>(get, set, 1.0f, 1.0f).SetAlive([&] { return target.alive; });
  h2.Kill(true);
  EXPECT_FALSE(h2.IsActive());
}

TEST_F(TweenTest, KillAllWithOwnerKillsOnlyThatOwnersTweens) {
  float a = 0, b = 0, c = 0;
  int completes = 0;
  auto count_complete = [&] { ++completes; };
  TweenHandle ta = tweens.FromTo<float>([&](float v) { a = v; }, 0, 1, 1).SetOwner(7);
  TweenHandle tb = tweens.FromTo<float>([&](float v) { b = v; }, 0, 1, 1).SetOwner(8);
  TweenHandle tc = tweens.FromTo<float>([&](float v) { c = v; }, 0, 1, 1).SetOwner(7);
  ta.OnComplete(count_complete);
  tc.OnComplete(count_complete);
  Run(10);
  EXPECT_EQ(tweens.KillAllWithOwner(7, false), 2);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_TRUE(tb.IsActive());
  EXPECT_FALSE(tc.IsActive());
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(tweens.KillAllWithOwner(7, true), 0);
  EXPECT_EQ(tweens.KillAllWithOwner(8, true), 1);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, HandlesStaySafe) {
  TweenHandle none;
  EXPECT_FALSE(none.IsActive());
  none.Kill(true);
  none.SetEase(Ease::kLinear).OnComplete([] {});
  EXPECT_EQ(none.Elapsed(), 0.0);

  // A recycled slot does not revive an old handle.
  TweenHandle old = FloatTo(1.0f, 1.0f);
  old.Kill();
  Run(1);
  TweenHandle fresh = FloatTo(2.0f, 1.0f);
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_NE(old, fresh);
  old.Kill();
  EXPECT_TRUE(fresh.IsActive());

  // A handle outlives its manager.
  TweenHandle orphan;
  {
    TweenManager other;
    TweenManager::SetCurrent(&other);
    orphan = TweenManager::Current()->FromTo<float>([](float) {}, 0, 1, 1);
    EXPECT_TRUE(orphan.IsActive());
  }
  EXPECT_EQ(TweenManager::Current(), nullptr);
  EXPECT_FALSE(orphan.IsActive());
  orphan.Kill(true);
}

TEST_F(TweenTest, PausedTweenHoldsItsPlace) {
  TweenHandle h = FloatTo(10.0f, 1.0f).SetEase(Ease::kLinear);
  Run(30);
  h.Pause();
  EXPECT_TRUE(h.IsActive());
  EXPECT_FALSE(h.IsPlaying());
  Run(30);
  EXPECT_NEAR(value, 5.0f, 1e-3f);
  h.Play();
  Run(30);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, TweensCreatedDuringAnUpdateStartOnTheNextOne) {
  float spawned = -1.0f;
  int spawned_updates = 0;
  TweenHandle child;
  FloatTo(1.0f, 0.05f).OnComplete([&] {
    child = tweens.FromTo<float>([&](float v) { spawned = v; }, 0.0f, 1.0f, 0.05f)
                .SetEase(Ease::kLinear)
                .OnUpdate([&] { ++spawned_updates; });
  });
  Run(3);  // the first tween completes on frame 3 and creates the second
  EXPECT_TRUE(child.IsActive());
  EXPECT_EQ(spawned_updates, 0);
  EXPECT_EQ(spawned, -1.0f);
  Run(1);
  EXPECT_EQ(spawned_updates, 1);
  EXPECT_NEAR(spawned, 1.0f / 3.0f, 1e-4f);
}

TEST_F(TweenTest, KillsFromCallbacksTakeEffectAtOnce) {
  float later_value = 0.0f;
  TweenHandle later;
  int self_kills = 0;
  TweenHandle self;
  // The first tween kills a tween created after it (so not yet visited in this pass) and then
  // itself, both from its own OnUpdate.
  self = FloatTo(10.0f, 1.0f).OnUpdate([&] {
    later.Kill();
    self.Kill();
  });
  self.OnKill([&] { ++self_kills; }).OnComplete([] { FAIL() << "killed, not completed"; });
  later = tweens.FromTo<float>([&](float v) { later_value = v; }, 5.0f, 6.0f, 1.0f);
  Run(1);
  EXPECT_FALSE(self.IsActive());
  EXPECT_FALSE(later.IsActive());
  EXPECT_EQ(later_value, 0.0f);  // never written
  EXPECT_EQ(self_kills, 1);

  // Completing itself from its own update, and killing everything from an OnKill.
  TweenHandle a = FloatTo(3.0f, 1.0f);
  Record(a);
  a.OnUpdate([&] {
    events.push_back("update");
    a.Kill(true);  // asked again from inside its own completion: ignored
  });
  TweenHandle b = FloatTo(3.0f, 1.0f).OnKill([&] { tweens.KillAll(); });
  TweenHandle c = FloatTo(3.0f, 1.0f);
  Run(1);
  EXPECT_EQ(value, 3.0f);
  EXPECT_EQ(std::count(events.begin(), events.end(), "complete"), 1);
  EXPECT_EQ(events.back(), "kill");
  EXPECT_TRUE(b.IsActive());
  b.Kill();
  EXPECT_FALSE(c.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, BadInputIsLoggedAndHarmless) {
  std::vector<std::string> lines;
  const int sink = log::AddSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
  TweenHandle h = FloatTo(1.0f, -2.0f);
  h.SetDelay(-1.0f);
  tweens.Update(-1.0f);
  EXPECT_EQ(value, 0.0f);
  Run(1);
  EXPECT_EQ(value, 1.0f);  // a negative duration counts as zero
  EXPECT_FALSE(h.IsActive());
  log::RemoveSink(sink);
  EXPECT_EQ(lines.size(), 3u);
}

}  // namespace
}  // namespace lb::test
