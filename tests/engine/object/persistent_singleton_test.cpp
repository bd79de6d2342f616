// The long-lived manager rules of PersistentSingleton: the first to wake is the instance and
// survives scene loads; a later copy destroys its own object and does nothing else.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/object/persistent_singleton.h"
#include "engine/runtime/engine.h"

namespace lb {
namespace {

// Follows which Manager is the instance as managers wake, scenes load and objects are destroyed.
// Each Manager callback logs its object's name and the event, so a line shows whether the instance
// or a copy acted. The fixture registers an empty scene, Home, and a scene, Lane, that brings its
// own managers, then starts in Home. The instance is static and not tied to one test, so each test
// makes its own first manager before it checks anything.
std::vector<std::string>* g_log = nullptr;

class Manager : public PersistentSingleton<Manager> {
 public:
  using PersistentSingleton::ForgetInstance;

 protected:
  void AwakeAsInstance() override { Record("AwakeAsInstance"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override { Record("Update"); }
  void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Record("Quit"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroyAsInstance() override {
    // Reads the instance from inside the callback, so the log shows whether it was already cleared
    // at that point.
    Record(Instance() == nullptr ? "OnDestroyAsInstance, instance empty" : "OnDestroyAsInstance");
  }

 private:
  void Record(const std::string& what) {
    if (g_log != nullptr) g_log->push_back(gameObject().name() + " " + what);
  }
};

class PersistentSingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log = &log_;
    world_.RegisterScene("Home", 1, [](World&, Scene&) {});
    world_.RegisterScene("Lane", 2, [](World& world, Scene&) {
      world.CreateObject("Copy")->AddComponent<Manager>();
      // This copy sits below a parent, which lets a test tell destroying the copy's own object
      // from destroying its whole tree.
      world.CreateObject("Copy child", world.CreateObject("Copy parent"))->AddComponent<Manager>();
    });
    EXPECT_TRUE(world_.LoadScene("Home"));
    Frame();
  }
  void TearDown() override { g_log = nullptr; }
  void Frame() { engine_.RunFrame(1.0f / 60.0f); }
  // Returns the lines and leaves the log empty, so the next call sees only newer ones.
  std::vector<std::string> Take() { return std::exchange(log_, {}); }
  Manager* Make(const std::string& name, GameObject* parent = nullptr) {
    return world_.CreateObject(name, parent)->AddComponent<Manager>();
  }

  std::vector<std::string> log_;
  Engine engine_;
  World& world_ = engine_.world();
};

TEST_F(PersistentSingletonTest, TheFirstIsTheInstanceAndItsRootSurvivesSceneLoads) {
  GameObject* root = world_.CreateObject("Root");
  Manager* first = Make("First", root);
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(root->scene(), &world_.PersistentScene()) << "the root of the manager's tree moves";
  // No Start is listed because no frame has run since the manager was made.
  EXPECT_EQ(Take(), (std::vector<std::string>{"First AwakeAsInstance", "First OnEnable"}));

  // Loading Home again replaces the current scene; the tree survives because its root has moved to
  // the persistent one.
  ASSERT_TRUE(world_.LoadScene("Home"));
  Frame();
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_NE(world_.FindByPath("Root/First"), nullptr);
}

TEST_F(PersistentSingletonTest, ALaterCopyDestroysItsOwnObjectAndDoesNothingElse) {
  Manager* first = Make("First");
  Frame();
  Take();

  // Copies met in a scene, and one made directly that sees a pause and a quit before its object
  // goes at the end of the frame.
  ASSERT_TRUE(world_.LoadScene("Lane"));
  Frame();
  // Made after the frame that removed the scene's copies, so it is still waiting for its own end
  // when the pause and quit calls arrive.
  const Ref<Manager> direct = Make("Direct");
  const ObjectRef direct_object = direct->gameObject().ref();
  EXPECT_FALSE(direct->enabled()) << "a copy is switched off at once";
  engine_.SetPaused(true);
  engine_.SetPaused(false);
  engine_.Quit();
  Frame();

  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_FALSE(direct) << "the copy goes at the end of the frame it woke in";
  EXPECT_FALSE(direct_object) << "with its object";
  EXPECT_EQ(world_.FindByPath("Copy"), nullptr);
  EXPECT_EQ(world_.FindByPath("Copy parent/Copy child"), nullptr);
  EXPECT_NE(world_.FindByPath("Copy parent"), nullptr) << "a copy destroys its own object only";
  EXPECT_EQ(world_.FindObjectsOfType<Manager>().size(), 1u);
  for (const std::string& line : Take()) {
    // rfind limited to position 0 is a prefix test: "First Pause" gives 0, while "Direct Pause"
    // gives npos and fails.
    EXPECT_EQ(line.rfind("First ", 0), 0u) << "a copy did something: " << line;
  }
}

TEST_F(PersistentSingletonTest, TheInstanceReadsEmptyOnceItGoesAndTheNextToWakeTakesOver) {
  Manager* first = Make("First");
  // No frame runs before the instance is destroyed, so this copy is still alive at that moment and
  // could wrongly take over.
  const Ref<Manager> copy = Make("Copy");
  Take();

  world_.DestroyImmediate(&first->gameObject());
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_EQ(Take(), (std::vector<std::string>{"First OnDisable",
                                              "First OnDestroyAsInstance, instance empty"}));

  EXPECT_TRUE(copy) << "a copy made earlier stays a copy";
  Manager* second = Make("Second");
  EXPECT_EQ(Manager::Instance(), second);
  // The frame end destroys the waiting copy, which must not clear the instance now held by Second.
  Frame();
  EXPECT_FALSE(copy);
  EXPECT_EQ(Manager::Instance(), second) << "a copy's own destruction leaves the instance alone";

  // Forgetting the instance (tests that start over) leaves it alive and lets a new one take over.
  Manager::ForgetInstance();
  EXPECT_EQ(Manager::Instance(), nullptr);
  // Second is still alive but no longer registered, so Third becomes the instance instead of being
  // treated as a copy.
  Manager* third = Make("Third");
  EXPECT_EQ(Manager::Instance(), third);
  EXPECT_FALSE(second->IsDestroyed());
}

}  // namespace
}  // namespace lb
