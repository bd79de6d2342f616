// Delayed and repeated calls by name.
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"

namespace lb {
namespace {

class Host : public Component {};

class InvokerTest : public ::testing::Test {
 protected:
  // The world inside engine_ holds the host, so host_ is a borrowed pointer that dangles once its
  // object is destroyed.
  InvokerTest() { host_ = engine_.world().CreateObject("Host")->AddComponent<Host>(); }
  void Frames(int n) {
    // Steps of 1/60 s let the tests count time in frames: 0.5 s is 30 frames.
    for (int i = 0; i < n; ++i) engine_.RunFrame(1.0f / 60.0f);
  }
  Engine engine_;
  Host* host_;
};

TEST_F(InvokerTest, ADelayedCallRunsOnceWhenDueAndCanBeCancelledByName) {
  int shown = 0;
  int hidden = 0;
  host_->Invoke("Show", 0.5f, [&] { ++shown; });
  host_->Invoke("Hide", 0.5f, [&] { ++hidden; });
  EXPECT_TRUE(host_->IsInvoking("Show"));
  host_->CancelInvoke("Hide");
  EXPECT_FALSE(host_->IsInvoking("Hide"));
  // 29 frames reach about 0.483 s, just short of the delay; the next one makes it due.
  Frames(29);
  EXPECT_EQ(shown, 0);
  Frames(1);
  EXPECT_EQ(shown, 1);
  Frames(60);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(hidden, 0);
  EXPECT_FALSE(host_->IsInvoking("Show"));
}

TEST_F(InvokerTest, RepeatingCallsKeepTheirPeriodUntilCancelled) {
  int ticks = 0;
  host_->InvokeRepeating("Tick", 0.0f, 1.0f, [&] { ++ticks; });
  Frames(1);
  EXPECT_EQ(ticks, 1) << "no initial delay: the first call comes at the next frame";
  Frames(60);
  EXPECT_EQ(ticks, 2);
  // 181 frames in all by now: two more periods of 60 frames bring two more calls.
  Frames(120);
  EXPECT_EQ(ticks, 4);
  // Without a name, the cancel covers the host's repeating call too.
  host_->CancelInvoke();
  Frames(120);
  EXPECT_EQ(ticks, 4);
}

TEST_F(InvokerTest, CallsOfADestroyedOwnerAreDropped) {
  int calls = 0;
  host_->Invoke("Later", 0.1f, [&] { ++calls; });
  engine_.world().DestroyImmediate(&host_->gameObject());
  Frames(30);
  EXPECT_EQ(calls, 0);
  // A count of zero shows the entry itself is gone, not merely skipped when due.
  EXPECT_EQ(engine_.invoker().Count(), 0u);
}

TEST_F(InvokerTest, ACallMayRescheduleItselfAndCancelOthers) {
  int a = 0;
  int b = 0;
  // The lambda captures this variable by reference to pass itself on, so it must outlive the
  // frames run below.
  std::function<void()> again = [&] {
    ++a;
    host_->CancelInvoke("B");
    if (a < 3) host_->Invoke("A", 0.1f, again);
  };
  host_->Invoke("A", 0.1f, again);
  host_->Invoke("B", 0.1f, [&] { ++b; });
  Frames(60);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 0) << "A ran first (scheduled first, same due time) and cancelled B";
}

}  // namespace
}  // namespace lb
