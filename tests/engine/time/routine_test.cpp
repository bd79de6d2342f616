// Every routine wait, in its phase of the frame, and every way a routine stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/engine.h"

namespace lb {
namespace {

// Records the phase markers of the frame so tests can see where a routine resumed.
class PhaseMarker : public Component {
 public:
  std::vector<std::string>* log = nullptr;

 protected:
  void FixedUpdate() override { log->push_back("fixed"); }
  void Update() override { log->push_back("update"); }
  void LateUpdate() override { log->push_back("late"); }
};

class Host : public Component {};

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() {
    GameObject* o = engine_.world().CreateObject("Host");
    host_ = o->AddComponent<Host>();
    marker_ = o->AddComponent<PhaseMarker>();
    marker_->log = &log_;
    Frame();  // start the components
    log_.clear();
  }
  void Frame() { engine_.RunFrame(kStep); }
  static constexpr float kStep = 1.0f / 60.0f;

  Engine engine_;
  std::vector<std::string> log_;
  Host* host_;
  PhaseMarker* marker_;
};

Routine Waits(std::vector<std::string>& log) {
  log.push_back("begin");
  co_await NextFrame{};
  log.push_back("next frame");
  co_await EndOfFrame{};
  log.push_back("end of frame");
  co_await NextPhysicsStep{};
  log.push_back("physics step");
  co_return;
}

TEST_F(RoutineTest, EachWaitResumesInItsPhase) {
  host_->StartRoutine(Waits(log_));
  EXPECT_EQ(log_, std::vector<std::string>{"begin"})
      << "a routine runs at once up to its first wait";
  log_.clear();
  Frame();
  Frame();
  // Each frame here has one fixed step (the fixture's first frame left 1/60 s in the accumulator).
  // The physics-step wait began after the first frame's step, so it resumes after the second's.
  const std::vector<std::string> expected = {"fixed",        "update",       "next frame",
                                             "late",         "end of frame", "fixed",
                                             "physics step", "update",       "late"};
  EXPECT_EQ(log_, expected);
}

Routine WaitSeconds(int& done, float seconds) {
  co_await WaitForSeconds{seconds};
  ++done;
}

TEST_F(RoutineTest, WaitForSecondsResumesOnTheFrameThatReachesTheTime) {
  int done = 0;
  host_->StartRoutine(WaitSeconds(done, 0.5f));
  for (int i = 0; i < 29; ++i) Frame();
  EXPECT_EQ(done, 0);
  Frame();  // 30 frames of 1/60 s = 0.5 s, despite floating-point sums
  EXPECT_EQ(done, 1);
}

TEST_F(RoutineTest, ZeroSecondWaitStillWaitsForTheNextFrame) {
  int done = 0;
  host_->StartRoutine(WaitSeconds(done, 0.0f));
  EXPECT_EQ(done, 0);
  Frame();
  EXPECT_EQ(done, 1);
}

Routine Until(bool& flag, int& done) {
  co_await WaitUntil{[&flag] { return flag; }};
  ++done;
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
  bool flag = false;
  int done = 0;
  host_->StartRoutine(Until(flag, done));
  Frame();
  Frame();
  EXPECT_EQ(done, 0);
  flag = true;
  Frame();
  EXPECT_EQ(done, 1);
}

// A condition capturing more than a std::function keeps inline (so it lives on the heap), as the
// game's own waits do; the wait must own it exactly once.
Routine UntilWithLargeCapture(bool& flag, int& done, const char* label) {
  const double a = 1.0, b = 2.0, c = 3.0;
  co_await WaitUntil{[&flag, a, b, c, label] { return flag && a < b && b < c && *label != 0; }};
  ++done;
}

TEST_F(RoutineTest, AConditionThatCapturesMuchIsOwnedOnce) {
  bool flag = false;
  int done = 0;
  host_->StartRoutine(UntilWithLargeCapture(flag, done, "a label long enough to be on the heap"));
  Frame();
  flag = true;
  Frame();
  EXPECT_EQ(done, 1);
  host_->StartRoutine(UntilWithLargeCapture(flag, done, "again"));
  Frame();
  EXPECT_EQ(done, 2);
}

Routine Forever(int& ticks) {
  while (true) {
    ++ticks;
    co_await NextFrame{};
  }
}

TEST_F(RoutineTest, StopOneStopAllAndStopsWithTheOwner) {
  int a = 0;
  int b = 0;
  RoutineHandle ha = host_->StartRoutine(Forever(a));
  host_->StartRoutine(Forever(b));
  Frame();
  host_->StopRoutine(ha);
  Frame();
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 3);
  host_->StopAllRoutines();
  Frame();
  EXPECT_EQ(b, 3);

  int c = 0;
  host_->StartRoutine(Forever(c));
  host_->gameObject().SetActive(false);  // deactivation stops routines
  Frame();
  host_->gameObject().SetActive(true);
  Frame();
  EXPECT_EQ(c, 1);

  int d = 0;
  host_->StartRoutine(Forever(d));
  engine_.world().DestroyImmediate(&host_->gameObject());
  Frame();
  EXPECT_EQ(d, 1);
  EXPECT_EQ(engine_.routines().Count(), 0u);
}

Routine StopsItself(Component& owner, int& after) {
  co_await NextFrame{};
  owner.StopAllRoutines();  // the routine that is running ends at its next wait
  ++after;
  co_await NextFrame{};
  ++after;
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndItsSiblings) {
  int after = 0;
  int sibling = 0;
  host_->StartRoutine(StopsItself(*host_, after));
  host_->StartRoutine(Forever(sibling));
  Frame();
  Frame();
  EXPECT_EQ(after, 1);
  EXPECT_EQ(sibling, 1) << "the sibling resumed after the stop in the same pass must not run";
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child");
  co_await NextFrame{};
  log.push_back("child done");
}

Routine Parent(std::vector<std::string>& log) {
  co_await Child(log);
  log.push_back("parent resumed");
}

TEST_F(RoutineTest, AwaitingAChildRoutineWaitsForItToEnd) {
  std::vector<std::string> log;
  host_->StartRoutine(Parent(log));
  Frame();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"child", "child done", "parent resumed"}));
}

Routine PausedClock(int& done) {
  co_await WaitForSeconds{1.0f};
  ++done;
}

TEST_F(RoutineTest, BackgroundTimeDoesNotCountForGameWaits) {
  int done = 0;
  host_->StartRoutine(PausedClock(done));
  engine_.AdvanceBackground(10.0);
  Frame();
  EXPECT_EQ(done, 0);
  EXPECT_NEAR(engine_.clock().sessionTime(), 10.0 + 2 * kStep, 1e-9);
}

}  // namespace
}  // namespace lb
