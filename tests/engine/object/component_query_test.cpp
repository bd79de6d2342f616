// Component queries by type: the per-object cache must always answer what a fresh walk over the
// live components would, in the order they were added, through additions and destruction.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/runtime/engine.h"

namespace lb {
namespace {

// An interface mixed into components, queried without being a Component itself.
class Greeter {
 public:
  virtual ~Greeter() = default;
  virtual int Greeting() const = 0;
};

class Base : public Component {};
class Derived : public Base, public Greeter {
 public:
  int Greeting() const override { return 7; }
};
class Other : public Component {};
template <int N>
class Numbered : public Component {};

// Adds a Derived to its own object while it wakes, the way widgets add a missing rect.
class AddsOnAwake : public Component {
 protected:
  void Awake() override { gameObject().AddComponent<Derived>(); }
};

// Looks for a Base on its object when it is destroyed, after the components before it were.
class LooksBackOnDestroy : public Component {
 public:
  Base* seen = nullptr;

 protected:
  void OnDestroy() override { seen = gameObject().GetComponent<Base>(); }
};

class ComponentQueryTest : public ::testing::Test {
 protected:
  Engine engine_;
  World& world_ = engine_.world();
  GameObject* object_ = world_.CreateObject("Object");
};

TEST_F(ComponentQueryTest, QueriesFollowAdditionsAndDestructionInOrder) {
  EXPECT_EQ(object_->GetComponent<Base>(), nullptr) << "an empty answer is cached too";
  auto* first = object_->AddComponent<Base>();
  EXPECT_EQ(object_->GetComponent<Base>(), first);
  auto* second = object_->AddComponent<Derived>();
  object_->AddComponent<Other>();
  auto* third = object_->AddComponent<Base>();
  EXPECT_EQ(object_->GetComponents<Base>(), (std::vector<Base*>{first, second, third}));
  EXPECT_EQ(object_->GetComponent<Derived>(), second);
  EXPECT_EQ(object_->ComponentsOfType<Component>().size(), 4u);

  world_.Destroy(first);
  EXPECT_EQ(object_->GetComponent<Base>(), first) << "a deferred destroy takes effect at the flush";
  world_.FlushDestroyed();
  EXPECT_EQ(object_->GetComponents<Base>(), (std::vector<Base*>{second, third}));
  world_.DestroyImmediate(second);
  EXPECT_EQ(object_->GetComponent<Base>(), third);
  EXPECT_EQ(object_->GetComponent<Derived>(), nullptr);
  EXPECT_EQ(object_->GetComponent<Greeter>(), nullptr);
}

TEST_F(ComponentQueryTest, InterfacesAreFoundWithTheirComponent) {
  object_->AddComponent<Other>();
  auto* derived = object_->AddComponent<Derived>();
  const ComponentList<Greeter> greeters = object_->ComponentsOfType<Greeter>();
  ASSERT_EQ(greeters.size(), 1u);
  EXPECT_EQ(greeters[0]->Greeting(), 7);
  EXPECT_EQ(greeters[0], static_cast<Greeter*>(derived));
  EXPECT_EQ(greeters.component(0), static_cast<Component*>(derived));
}

template <int... N>
int CountNumbered(const GameObject& o, std::integer_sequence<int, N...>) {
  return (static_cast<int>(o.ComponentsOfType<Numbered<N>>().size()) + ...);
}

TEST_F(ComponentQueryTest, AViewStaysValidWhileOtherTypesAreAskedFor) {
  auto* base = object_->AddComponent<Base>();
  object_->AddComponent<Numbered<3>>();
  const ComponentList<Base> bases = object_->ComponentsOfType<Base>();
  // Twenty more types asked for on this object, in an order no other object uses.
  EXPECT_EQ(CountNumbered(*object_, std::make_integer_sequence<int, 20>()), 1);
  ASSERT_EQ(bases.size(), 1u);
  EXPECT_EQ(bases[0], base);
  // An object asked only about a type numbered late, and one asked about nothing yet.
  GameObject* late = world_.CreateObject("Late");
  auto* nineteen = late->AddComponent<Numbered<19>>();
  EXPECT_EQ(late->GetComponent<Numbered<19>>(), nineteen);
  EXPECT_EQ(late->GetComponent<Base>(), nullptr);
  EXPECT_EQ(world_.CreateObject("Fresh")->GetComponent<Numbered<19>>(), nullptr);
}

TEST_F(ComponentQueryTest, ChangesMadeFromCallbacksAreSeen) {
  EXPECT_EQ(object_->GetComponent<Derived>(), nullptr);
  object_->AddComponent<AddsOnAwake>();
  EXPECT_NE(object_->GetComponent<Derived>(), nullptr) << "added from inside Awake";

  GameObject* other = world_.CreateObject("Other", object_);
  auto* base = other->AddComponent<Base>();
  auto* looker = other->AddComponent<LooksBackOnDestroy>();
  looker->seen = base;
  EXPECT_EQ(other->GetComponent<Base>(), base);
  world_.DestroyImmediate(other);
  EXPECT_EQ(looker->seen, nullptr) << "the Base before it was already destroyed";
  EXPECT_EQ(other->GetComponent<LooksBackOnDestroy>(), nullptr);
  EXPECT_NE(object_->GetComponentInChildren<Derived>(), nullptr);
  EXPECT_EQ(object_->GetComponentsInChildren<Base>().size(), 1u);
  world_.FlushDestroyed();
}

}  // namespace
}  // namespace lb
