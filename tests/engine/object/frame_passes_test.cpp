// The per-frame passes walk only the components whose class overrides them, and components that
// wait to start are checked again only when something that may let them start has changed: both
// must call exactly what a walk over every component would, in creation order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"

namespace lb {
namespace {

std::vector<std::string>* g_calls = nullptr;

void Record(const std::string& name, const char* what) {
  if (g_calls != nullptr) g_calls->push_back(name + "." + what);
}

// Overrides Update only.
class Updater : public Component {
 public:
  explicit Updater(std::string name) : name_(std::move(name)) {}
  std::function<void()> on_update;

 protected:
  void Start() override { Record(name_, "Start"); }
  void Update() override {
    Record(name_, "Update");
    if (on_update) on_update();
  }

 private:
  std::string name_;
};

// Overrides LateUpdate only.
class LateUpdater : public Component {
 public:
  explicit LateUpdater(std::string name) : name_(std::move(name)) {}

 protected:
  void LateUpdate() override { Record(name_, "LateUpdate"); }

 private:
  std::string name_;
};

// Overrides none of the passes.
class Idle : public Component {};

// A subclass of a class with an Update, without one of its own.
class DerivedUpdater : public Updater {
 public:
  using Updater::Updater;
};

// Overrides at the other access levels, and of the fixed pass.
class PublicUpdater : public Component {
 public:
  void Update() override { Record("public", "Update"); }
};
class PrivateLateUpdater : public Component {
 private:
  void LateUpdate() override { Record("private", "LateUpdate"); }
};
class FixedUpdater : public Component {
 private:
  void FixedUpdate() override { Record("fixed", "FixedUpdate"); }
};
class DerivedPrivateLateUpdater : public PrivateLateUpdater {};

class FramePassesTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &calls_; }
  void TearDown() override { g_calls = nullptr; }
  std::vector<std::string> Frame() {
    calls_.clear();
    engine_.RunFrame(1.0f / 60.0f);
    return calls_;
  }

  std::vector<std::string> calls_;
  bool a_added_ = false;
  Engine engine_;
  World& world_ = engine_.world();
};

using Calls = std::vector<std::string>;

TEST_F(FramePassesTest, PassesKeepCreationOrderAsComponentsComeAndGo) {
  GameObject* o = world_.CreateObject("O");
  o->AddComponent<Idle>();
  auto* a = o->AddComponent<Updater>("a");
  o->AddComponent<LateUpdater>("late");
  o->AddComponent<Idle>();
  o->AddComponent<DerivedUpdater>("d");
  EXPECT_EQ(Frame(), (Calls{"a.Start", "d.Start", "a.Update", "d.Update", "late.LateUpdate"}));
  EXPECT_EQ(Frame(), (Calls{"a.Update", "d.Update", "late.LateUpdate"}));

  // Added during a pass: joins the next frame, after the older ones.
  GameObject* later = world_.CreateObject("Later");
  a->on_update = [later, this] {
    later->AddComponent<Updater>("new");
    a_added_ = true;
  };
  EXPECT_EQ(Frame(), (Calls{"a.Update", "d.Update", "late.LateUpdate"}));
  a->on_update = nullptr;
  EXPECT_EQ(Frame(), (Calls{"new.Start", "a.Update", "d.Update", "new.Update", "late.LateUpdate"}));

  // Disabled and destroyed ones drop out; enabled again, a component is back in its place.
  a->SetEnabled(false);
  world_.Destroy(o->GetComponent<LateUpdater>());
  EXPECT_EQ(Frame(), (Calls{"d.Update", "new.Update", "late.LateUpdate"}));
  a->SetEnabled(true);
  EXPECT_EQ(Frame(), (Calls{"a.Update", "d.Update", "new.Update"}));
  EXPECT_TRUE(a_added_);
}

TEST_F(FramePassesTest, OverridesAtEveryAccessLevelRunAlsoWhenFirstActivatedLate) {
  // Made under an inactive parent, so no pass reaches them for frames.
  GameObject* parent = world_.CreateObject("Parent");
  parent->SetActive(false);
  GameObject* o = world_.CreateObject("O", parent);
  o->AddComponent<Idle>();
  o->AddComponent<FixedUpdater>();
  o->AddComponent<PublicUpdater>();
  o->AddComponent<PrivateLateUpdater>();
  o->AddComponent<DerivedPrivateLateUpdater>();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(), Calls{});
  parent->SetActive(true);
  calls_.clear();
  engine_.RunFrame(0.05f);  // long enough for a fixed step
  const auto fixed = std::count(calls_.begin(), calls_.end(), "fixed.FixedUpdate");
  EXPECT_GE(fixed, 1);
  std::erase(calls_, "fixed.FixedUpdate");
  EXPECT_EQ(calls_, (Calls{"public.Update", "private.LateUpdate", "private.LateUpdate"}));
}

TEST_F(FramePassesTest, WaitingComponentsStartOnceAnythingLetsThem) {
  GameObject* parent = world_.CreateObject("Parent");
  parent->SetActive(false);
  GameObject* child = world_.CreateObject("Child", parent);
  child->AddComponent<Updater>("under_inactive");
  GameObject* o = world_.CreateObject("O");
  auto* disabled = o->AddComponent<Updater>("disabled");
  disabled->SetEnabled(false);
  auto* driver = o->AddComponent<Updater>("driver");
  EXPECT_EQ(Frame(), (Calls{"driver.Start", "driver.Update"}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(), (Calls{"driver.Update"}));

  // Enabled from inside a pass: starts at the next start pass, before its first Update.
  driver->on_update = [disabled] { disabled->SetEnabled(true); };
  EXPECT_EQ(Frame(), (Calls{"driver.Update"}));
  driver->on_update = nullptr;
  EXPECT_EQ(Frame(), (Calls{"disabled.Start", "disabled.Update", "driver.Update"}));

  // Activated by a parent after frames of nothing changing.
  EXPECT_EQ(Frame(), (Calls{"disabled.Update", "driver.Update"}));
  parent->SetActive(true);
  EXPECT_EQ(Frame(), (Calls{"under_inactive.Start", "under_inactive.Update", "disabled.Update",
                            "driver.Update"}));
}

TEST_F(FramePassesTest, AStartThatEnablesAnEarlierWaitingComponentStartsItNextFrame) {
  GameObject* o = world_.CreateObject("O");
  auto* waiting = o->AddComponent<Updater>("waiting");
  waiting->SetEnabled(false);
  EXPECT_EQ(Frame(), Calls{});
  // A newer component enables the waiting one from its Start, after the start pass checked it.
  class Enabler : public Component {
   public:
    Component* target = nullptr;

   protected:
    void Start() override { target->SetEnabled(true); }
  };
  o->AddComponent<Enabler>()->target = waiting;
  EXPECT_EQ(Frame(), (Calls{"waiting.Start", "waiting.Update"}))
      << "the start pass before the Update pass checks it again";
}

}  // namespace
}  // namespace lb
