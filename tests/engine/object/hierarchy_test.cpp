// Hierarchy, active state, templates and sibling order.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/runtime/engine.h"

namespace lb {
namespace {

// Builds small object trees in a World and checks what the tree reports after each change: active
// state, sibling order, paths, parents, templates, destruction, type queries and world transforms.
// Most tests share a fixture that owns a fresh Engine; the type query test makes its own and asks
// through free functions that take no world. Counter turns enable and disable callbacks into
// numbers, so a repeated or lost callback shows up. The last test recomputes world values from
// local ones and compares them exactly with what the transforms report.
class Counter : public Component {
 public:
  int enables = 0;
  int disables = 0;

 protected:
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

class HierarchyTest : public ::testing::Test {
 protected:
  // Declared before world_, whose initializer reads from it; members are built in declaration
  // order.
  Engine engine_;
  World& world_ = engine_.world();
};

TEST_F(HierarchyTest, ActiveInHierarchyFollowsEveryParent) {
  GameObject* root = world_.CreateObject("Root");
  GameObject* mid = world_.CreateObject("Mid", root);
  GameObject* leaf = world_.CreateObject("Leaf", mid);
  auto* counter = leaf->AddComponent<Counter>();
  mid->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_TRUE(leaf->activeSelf());
  root->SetActive(false);
  mid->SetActive(true);  // still under an inactive root
  EXPECT_FALSE(leaf->activeInHierarchy());
  root->SetActive(true);
  EXPECT_TRUE(leaf->activeInHierarchy());
  // Adding the component to an active object gives the first enable, and switching mid off gives
  // the only disable. Switching root off and mid on changes nothing for leaf, which stays inactive
  // throughout, so no callback runs. Switching root on gives the second enable.
  EXPECT_EQ(counter->enables, 2);
  EXPECT_EQ(counter->disables, 1);
}

TEST_F(HierarchyTest, ChildrenKeepTheirOrderAndFindWalksPaths) {
  GameObject* root = world_.CreateObject("Root");
  GameObject* a = world_.CreateObject("A", root);
  GameObject* b = world_.CreateObject("B", root);
  GameObject* c = world_.CreateObject("C", root);
  world_.CreateObject("Deep", b);
  EXPECT_EQ(b->GetSiblingIndex(), 1);
  // The order goes from A, B, C to C, A, B here, and to C, B, A once A is made the last sibling.
  c->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), c);
  EXPECT_EQ(root->GetChild(1), a);
  a->SetAsLastSibling();
  EXPECT_EQ(root->GetChild(2), a);
  EXPECT_EQ(root->Find("B/Deep")->Path(), "Root/B/Deep");
  EXPECT_EQ(world_.FindByPath("Root/B/Deep"), root->Find("B/Deep"));
  EXPECT_EQ(world_.FindByPath("Root/Nope"), nullptr);
  // Only B is switched off; Deep keeps its own active flag but is no longer found, because an
  // object above it is inactive.
  b->SetActive(false);
  EXPECT_EQ(world_.FindByPath("Root/B/Deep"), nullptr) << "paths only find active objects";
}

TEST_F(HierarchyTest, ReparentingKeepsTheWorldPoseAndRefusesCycles) {
  GameObject* root = world_.CreateObject("Root");
  // Root is moved and turned before it becomes a parent, so keeping O in place needs a local
  // position that differs from its world position.
  root->transform().SetPosition({10, 0, 0});
  root->transform().SetEulerAngles({0, 90, 0});
  GameObject* o = world_.CreateObject("O");
  o->transform().SetPosition({1, 2, 3});
  o->SetParent(root);
  const Vec3 p = o->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(p.z, 3, 1e-4);
  root->SetParent(o);  // would be a cycle
  EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(HierarchyTest, InstantiatedTemplatesCanBeCopiedAndOthersCannot) {
  world_.RegisterTemplate("Cell", [](World& w, GameObject* parent) {
    GameObject* cell = w.CreateObject("Cell", parent);
    w.CreateObject("Icon", cell);
    return cell;
  });
  GameObject* grid = world_.CreateObject("Grid");
  GameObject* first = world_.Instantiate("Cell", grid);
  ASSERT_NE(first, nullptr);
  // Copying takes an object that came from a template. Grid was made directly with CreateObject,
  // so copying it below gives nullptr, as does an unknown template name.
  GameObject* copy = world_.Instantiate(*first, grid);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(grid->childCount(), 2);
  EXPECT_NE(copy->Find("Icon"), nullptr);
  EXPECT_EQ(world_.Instantiate(*grid, nullptr), nullptr);
  EXPECT_EQ(world_.Instantiate("NoSuchTemplate"), nullptr);
}

TEST_F(HierarchyTest, DestroyingAParentDestroysItsChildren) {
  GameObject* root = world_.CreateObject("Root");
  GameObject* child = world_.CreateObject("Child", root);
  Ref<Counter> c = child->AddComponent<Counter>();
  ObjectRef child_ref = child->ref();
  world_.DestroyImmediate(root);
  // The handles are tested instead of the raw pointers, because they read empty once their target
  // is destroyed.
  EXPECT_FALSE(child_ref);
  EXPECT_FALSE(c);
  EXPECT_EQ(world_.ObjectCount(), 0u);
}

}  // namespace
}  // namespace lb

namespace lb {
namespace {

class Base : public Component {};
class Derived : public Base {};

// Each query is repeated after an add, a destroy or a deactivation, so an answer kept from an
// earlier query would fail. Base matches both classes: the count goes from 1 to 2 when the Derived
// is added, then the list holds only the Derived once A is gone. Passing true also counts
// components on inactive objects.
TEST(FindObjects, QueriesSeeComponentsAddedAndRemovedAfterAnEarlierQuery) {
  Engine engine;
  World& world = engine.world();
  GameObject* a = world.CreateObject("A");
  a->AddComponent<Base>();
  EXPECT_EQ(FindObjectsOfType<Base>().size(), 1u);
  GameObject* b = world.CreateObject("B");
  auto* derived = b->AddComponent<Derived>();
  EXPECT_EQ(FindObjectsOfType<Base>().size(), 2u) << "a derived component is found by its base";
  EXPECT_EQ(FindObjectOfType<Derived>(), derived);
  world.DestroyImmediate(a);
  EXPECT_EQ(FindObjectsOfType<Base>(), std::vector<Base*>{derived});
  b->SetActive(false);
  EXPECT_TRUE(FindObjectsOfType<Base>().empty());
  EXPECT_EQ(FindObjectsOfType<Base>(true).size(), 1u);
}

// World values are remembered between changes: after every kind of change above an object, what it
// reports must be exactly what deriving it afresh from the local values gives.
TEST_F(HierarchyTest, WorldValuesFollowEveryChangeAboveThem) {
  // The chain from the top root down to `o`, composed the way the engine defines it.
  auto chain = [](const GameObject& o) {
    std::vector<const GameObject*> down;
    // Inserting at the front while walking up leaves the top root first and the object itself
    // last.
    for (const GameObject* p = &o; p != nullptr; p = p->parent()) down.insert(down.begin(), p);
    return down;
  };
  auto fresh_matrix = [&chain](const GameObject& o) {
    Mat4 m(1.0f);
    bool first = true;
    for (const GameObject* p : chain(o)) {
      m = first ? p->transform().LocalMatrix() : m * p->transform().LocalMatrix();
      first = false;
    }
    return m;
  };
  auto fresh_rotation = [&chain](const GameObject& o) {
    Quat q(1.0f, 0.0f, 0.0f, 0.0f);
    bool first = true;
    for (const GameObject* p : chain(o)) {
      // The root's rotation is taken as it is, and only products are normalized. The results are
      // compared with exact equality, so an extra normalize could change the last bits and fail
      // the test.
      q = first ? p->transform().localRotation()
                : glm::normalize(q * p->transform().localRotation());
      first = false;
    }
    return q;
  };
  auto fresh_position = [&fresh_matrix](const GameObject& o) {
    if (o.parent() == nullptr) return o.transform().localPosition();
    // The fourth component of 1 makes the parent's translation count, not just its rotation and
    // scale.
    return Vec3(fresh_matrix(*o.parent()) * Vec4(o.transform().localPosition(), 1.0f));
  };
  GameObject* root = world_.CreateObject("Root");
  GameObject* mid = world_.CreateObject("Mid", root);
  GameObject* leaf = world_.CreateObject("Leaf", mid);
  GameObject* other = world_.CreateObject("Other");
  other->transform().SetLocalPosition({-4, 0, 9});
  leaf->transform().SetLocalPosition({1, 2, 3});
  auto expect_fresh = [&](const char* after) {
    EXPECT_EQ(leaf->transform().WorldMatrix(), fresh_matrix(*leaf)) << after;
    EXPECT_EQ(leaf->transform().position(), fresh_position(*leaf)) << after;
    EXPECT_EQ(leaf->transform().rotation(), fresh_rotation(*leaf)) << after;
  };
  // The changes build on one another: each starts from the tree the previous one left. Reordering
  // them alters what later entries test; for example, leaf can only be put back under mid after it
  // was made a root.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"root moved",
       [&] {
         root->transform().SetLocalPosition({10, 0, 0});
       }},
      {"mid turned",
       [&] {
         mid->transform().SetLocalEulerAngles({0, 90, 0});
       }},
      {"root scaled",
       [&] {
         root->transform().SetLocalScale({2, 2, 2});
       }},
      {"root turned",
       [&] {
         root->transform().SetRotation(EulerToQuat({10, 0, 0}));
       }},
      {"mid placed in the world",
       [&] {
         // This is a world position under a root that is already moved, turned and scaled, so the
         // local position stored for mid is not {0, 5, 0}.
         mid->transform().SetPosition({0, 5, 0});
       }},
      {"mid moved under another parent", [&] { mid->SetParent(other, false); }},
      {"leaf made a root", [&] { leaf->SetParent(nullptr, false); }},
      {"leaf back under mid", [&] { leaf->SetParent(mid, true); }},
      {"mid's parent destroyed", [&] { world_.DestroyImmediate(other); }},
  };
  expect_fresh("first read");
  for (const auto& [what, change] : changes) {
    expect_fresh(what);  // read before the change, so it is remembered
    change();
    expect_fresh(what);
  }
}

}  // namespace
}  // namespace lb
