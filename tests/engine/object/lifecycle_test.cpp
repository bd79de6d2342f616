// The lifecycle contract: the order in which the engine calls components, recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/trace.h"
#include "engine/runtime/engine.h"

namespace lb {
namespace {

// Records lifecycle callbacks as "name.Callback" strings and compares them with exact lists, so
// both the order and the absence of calls are checked. Recorder components write through g_log,
// which points at the running fixture's log and is null otherwise. Frame drives the engine by one
// frame and Take empties the log, so a comparison sees only what happened since the previous Take.
// Hooks on Recorder let a test spawn or destroy objects from inside a pass. Other tests cover
// references, scene loads and type queries.
std::vector<std::string>* g_log = nullptr;

class Recorder : public Component {
 public:
  explicit Recorder(std::string name) : name_(std::move(name)) {}
  std::function<void(Recorder&)> on_update;
  std::function<void(Recorder&)> on_awake;

 protected:
  void Awake() override {
    Record("Awake");
    if (on_awake) on_awake(*this);
  }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override {
    // The callback is logged before the hook runs, so whatever the hook triggers appears after
    // "Update" in the list.
    Record("Update");
    if (on_update) on_update(*this);
  }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }

 private:
  void Record(const char* what) {
    if (g_log != nullptr) g_log->push_back(name_ + "." + what);
  }
  std::string name_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log_; }
  // Runs before the fixture's members are destroyed, so callbacks made while the engine shuts down
  // are not logged.
  void TearDown() override { g_log = nullptr; }
  void Frame() { engine_.RunFrame(1.0f / 60.0f); }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    // Swapping with an empty vector hands over the lines and clears the log in one step.
    out.swap(log_);
    return out;
  }

  std::vector<std::string> log_;
  Engine engine_;
  World& world_ = engine_.world();
};

TEST_F(LifecycleTest, SceneObjectsAreAllAwakeAndEnabledBeforeAnyStartAndStartPrecedesUpdate) {
  world_.RegisterScene("Test", 0, [](World& w, Scene&) {
    GameObject* a = w.CreateObject("A");
    a->AddComponent<Recorder>("a1");
    a->AddComponent<Recorder>("a2");
    GameObject* b = w.CreateObject("B", a);
    b->AddComponent<Recorder>("b1");
  });
  ASSERT_TRUE(world_.LoadScene("Test"));
  // Loading already wakes and enables the components, before any frame runs. Awake and OnEnable
  // come as a pair for each component, so a1 is enabled before a2 has woken, and its OnEnable
  // cannot count on a2 being ready.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable",
                                              "b1.Awake", "b1.OnEnable"}));
  Frame();
  // Each pass covers every component before the next pass begins: b1 has started before a1 gets
  // its first Update, and has updated before a1 gets its LateUpdate.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a1.Start", "a2.Start", "b1.Start", "a1.Update",
                                              "a2.Update", "b1.Update", "a1.LateUpdate",
                                              "a2.LateUpdate", "b1.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectIsWokenWhenFirstActivated) {
  GameObject* o = world_.CreateObject("O");
  o->SetActive(false);
  // A component added to an inactive object gets no callback yet, not even Awake.
  o->AddComponent<Recorder>("r");
  Frame();
  EXPECT_TRUE(Take().empty());
  o->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  // No frame ran while the object was active, so the component is disabled without ever having
  // started.
  o->SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}));
}

TEST_F(LifecycleTest, InstantiateDuringAPassJoinsTheNextPass) {
  world_.RegisterTemplate("Spawned", [](World& w, GameObject* parent) {
    GameObject* root = w.CreateObject("Spawned", parent);
    root->AddComponent<Recorder>("new");
    return root;
  });
  GameObject* o = world_.CreateObject("Spawner");
  auto* spawner = o->AddComponent<Recorder>("spawner");
  // This frame gets the spawner's Start out of the way, and the Take after it drops those lines.
  Frame();
  Take();
  spawner->on_update = [this](Recorder& self) {
    world_.Instantiate("Spawned", nullptr);
    self.on_update = nullptr;
  };
  Frame();
  // Awake and OnEnable run inside Instantiate, but the new component has no Start, Update or
  // LateUpdate in this frame. In the next frame its Start comes before the older spawner's Update.
  EXPECT_EQ(Take(), (std::vector<std::string>{"spawner.Update", "new.Awake", "new.OnEnable",
                                              "spawner.LateUpdate"}));
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"new.Start", "spawner.Update", "new.Update",
                                              "spawner.LateUpdate", "new.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndDestroyImmediateActsAtOnce) {
  GameObject* a = world_.CreateObject("A");
  auto* ra = a->AddComponent<Recorder>("a");
  GameObject* b = world_.CreateObject("B");
  b->AddComponent<Recorder>("b");
  GameObject* c = world_.CreateObject("C");
  c->AddComponent<Recorder>("c");
  Frame();
  Take();
  // Handles are taken up front because the raw pointers must not be used to ask whether the
  // objects still exist.
  ObjectRef b_ref = b->ref();
  ObjectRef c_ref = c->ref();
  ra->on_update = [&](Recorder&) {
    world_.Destroy(b_ref.get());           // still updates this frame
    world_.DestroyImmediate(c_ref.get());  // gone at once, skipped by this pass
    EXPECT_TRUE(b_ref);
    EXPECT_FALSE(c_ref);
    ra->on_update = nullptr;
  };
  Frame();
  // A is the oldest, so its Update acts before B and C have had theirs. C is disabled and
  // destroyed inside that call and never updates again. B is only marked: it still gets Update and
  // LateUpdate, and its OnDisable and OnDestroy follow the last pass.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "c.OnDisable", "c.OnDestroy", "b.Update",
                                              "a.LateUpdate", "b.LateUpdate", "b.OnDisable",
                                              "b.OnDestroy"}));
  EXPECT_FALSE(b_ref);
}

TEST_F(LifecycleTest, RefsToAComponentAndItsObjectReadEmptyAfterDestroyEvenWhenTheSlotIsReused) {
  GameObject* o = world_.CreateObject("O");
  Ref<Recorder> comp = o->AddComponent<Recorder>("r");
  ObjectRef obj = o->ref();
  world_.DestroyImmediate(o);
  EXPECT_FALSE(comp);
  EXPECT_FALSE(obj);
  // A new object may take the place of the destroyed one; the old handles must stay empty and not
  // lead to it.
  GameObject* reuse = world_.CreateObject("Reuse");
  reuse->AddComponent<Recorder>("r2");
  EXPECT_FALSE(comp);
  EXPECT_FALSE(obj);
  EXPECT_EQ(obj.get(), nullptr);
}

TEST_F(LifecycleTest, AComponentMayDestroyItsOwnObjectFromItsOwnUpdate) {
  GameObject* o = world_.CreateObject("Self");
  auto* r = o->AddComponent<Recorder>("self");
  Frame();
  Take();
  r->on_update = [this](Recorder& self) {
    world_.DestroyImmediate(&self.gameObject());
    // The component's memory is still here: touching it must be safe until the frame ends.
    EXPECT_TRUE(self.IsDestroyed());
  };
  Frame();
  // OnDisable and OnDestroy run within the component's own Update, and the LateUpdate pass of the
  // same frame skips it.
  EXPECT_EQ(Take(), (std::vector<std::string>{"self.Update", "self.OnDisable", "self.OnDestroy"}));
}

TEST_F(LifecycleTest, SingleSceneLoadKeepsObjectsMarkedToSurvive) {
  world_.RegisterScene("One", 0, [](World& w, Scene&) {
    w.CreateObject("Keeper")->AddComponent<Recorder>("keeper");
    w.CreateObject("Local")->AddComponent<Recorder>("local");
  });
  world_.RegisterScene("Two", 1, [](World& w, Scene&) { w.CreateObject("Fresh"); });
  world_.LoadScene("One");
  // Must come before the second load, which destroys whatever is left in the first scene.
  world_.DontDestroyOnLoad(world_.FindByPath("Keeper"));
  Take();
  world_.LoadScene("Two");
  // The keeper has no lines at all: it is neither disabled and enabled again nor woken a second
  // time.
  EXPECT_EQ(Take(), (std::vector<std::string>{"local.OnDisable", "local.OnDestroy"}));
  EXPECT_NE(world_.FindByPath("Keeper"), nullptr);
  EXPECT_EQ(world_.FindByPath("Local"), nullptr);
  EXPECT_NE(world_.FindByPath("Fresh"), nullptr);
  EXPECT_EQ(world_.ActiveScene()->name(), "Two");
}

TEST_F(LifecycleTest, AsyncLoadCompletesInALaterFrameAndTracesTheScene) {
  std::vector<std::string> trace;
  Trace::SetCapture(&trace);
  world_.RegisterScene("Later", 3, [](World& w, Scene&) { w.CreateObject("X"); });
  bool loaded = false;
  world_.LoadSceneAsync("Later", LoadSceneMode::kSingle, [&] { loaded = true; });
  EXPECT_FALSE(loaded);
  // The request alone builds nothing; both the scene's objects and the callback wait for a frame.
  EXPECT_EQ(world_.FindByPath("X"), nullptr);
  Frame();
  EXPECT_TRUE(loaded);
  EXPECT_NE(world_.FindByPath("X"), nullptr);
  // The capture points at a local vector, so it is removed before the ASSERT below, which can
  // leave the test early.
  Trace::SetCapture(nullptr);
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_NE(trace[0].find(R"("ev":"scene","name":"Later")"), std::string::npos);
}

TEST_F(LifecycleTest, FindObjectOfTypeSeesOnlyActiveObjectsUnlessAskedForInactiveOnes) {
  GameObject* parent = world_.CreateObject("Parent");
  GameObject* child = world_.CreateObject("Child", parent);
  auto* r = child->AddComponent<Recorder>("r");
  // The child's own flag stays on; an inactive parent is enough to hide its components from the
  // default query.
  parent->SetActive(false);
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(FindObjectsOfType<Recorder>(true), std::vector<Recorder*>{r});
  parent->SetActive(true);
  EXPECT_EQ(FindObjectOfType<Recorder>(), r);
}

}  // namespace
}  // namespace lb

namespace lb {
namespace {

class Plain : public Component {};

TEST(Refs, ARefFromAnEarlierWorldNeverReachesAnObjectOfALaterOne) {
  // Declared outside the inner block so that it outlives the first engine and its world.
  Ref<Plain> old_ref;
  {
    Engine first;
    old_ref = first.world().CreateObject("A")->AddComponent<Plain>();
  }
  Engine second;
  second.world().CreateObject("B")->AddComponent<Plain>();
  EXPECT_FALSE(old_ref) << "the same slot index in a new world must not match";
}

}  // namespace
}  // namespace lb
