// Colliders and rigid bodies on objects: transforms follow bodies, game code can teleport them,
// contact and trigger callbacks reach both objects, and the pointer pick sees triggers too.
#include <gtest/gtest.h>

#include "engine/object/world.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/physics_system.h"
#include "engine/runtime/engine.h"

namespace lb {
namespace {

class Listener : public Component {
 public:
  std::vector<std::string> events;
  void OnCollisionEnter(const Collision& c) override {
    // Records the other object's tag, while the trigger callbacks below record its name, so the
    // expected strings differ in kind.
    events.push_back("hit " + std::string(c.other_tag));
  }
  void OnTriggerEnter(GameObject& other) override { events.push_back("enter " + other.name()); }
  void OnTriggerExit(GameObject& other) override { events.push_back("exit " + other.name()); }
};

class PhysicsComponentsTest : public ::testing::Test {
 protected:
  PhysicsComponentsTest() { engine_.AddSystem(&physics_); }
  void Seconds(float s) {
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses no
    // frame: 0.05 s gives 3 frames and 1.5 s gives 90.
    for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) engine_.RunFrame(1.0f / 60.0f);
  }
  // Declared before engine_, which is handed its address, so it is built first and outlives the
  // engine. world_ must in turn follow engine_, since it is bound from it.
  PhysicsSystem physics_;
  Engine engine_;
  World& world_ = engine_.world();
};

TEST_F(PhysicsComponentsTest, ABallFallsOntoTheFloorAndBothHearTheContact) {
  GameObject* floor = world_.CreateObject("Floor");
  floor->SetTag("Lane");
  floor->AddComponent<BoxCollider>(Vec3(100, 2, 100));
  auto* floor_listener = floor->AddComponent<Listener>();
  GameObject* ball = world_.CreateObject("Ball");
  ball->SetTag("Ball");
  ball->transform().SetPosition({0, 10, 0});
  ball->AddComponent<RigidBody>()->SetMass(5.0f);
  ball->AddComponent<SphereCollider>(2.5f);
  auto* ball_listener = ball->AddComponent<Listener>();
  Seconds(1.5f);
  // The box is 2 high and centred at the origin, so its top is at 1, and the ball's radius of 2.5
  // puts its centre at 3.5.
  EXPECT_NEAR(ball->transform().position().y, 3.5f, 0.2f) << "resting on the floor's top at y = 1";
  // Comparing the whole list also rules out a second report from a small bounce.
  EXPECT_EQ(ball_listener->events, std::vector<std::string>{"hit Lane"});
  EXPECT_EQ(floor_listener->events, std::vector<std::string>{"hit Ball"});
}

TEST_F(PhysicsComponentsTest, MovingTheTransformTeleportsTheBodyAndForcesLaunchIt) {
  GameObject* ball = world_.CreateObject("Ball");
  auto* rb = ball->AddComponent<RigidBody>();
  rb->SetMass(5.0f);
  rb->SetUseGravity(false);
  ball->AddComponent<SphereCollider>(2.5f);
  // Frames run first, so the position set next moves an object that is already being simulated.
  Seconds(0.1f);
  ball->transform().SetPosition({21.4f, 2.5f, -86.0f});
  rb->AddForce({0, 0, 30000}, ForceMode::kForce);
  engine_.RunFrame(0.02f);
  // Force times step over mass: 30000 * 0.02 / 5 = 120. The two position checks then show that the
  // launch began at the new place and drifted along z alone.
  EXPECT_NEAR(rb->velocity().z, 30000 * 0.02f / 5.0f, 1e-2f);
  EXPECT_GT(ball->transform().position().z, -86.0f);
  EXPECT_NEAR(ball->transform().position().x, 21.4f, 1e-4f);
}

TEST_F(PhysicsComponentsTest, TriggersReportEnterAndExitAndCanBePicked) {
  GameObject* gate = world_.CreateObject("Gate");
  auto* trigger = gate->AddComponent<BoxCollider>(Vec3(10, 10, 2));
  // Set after the collider was added, so the change has to be picked up later.
  trigger->isTrigger = true;
  auto* gate_listener = gate->AddComponent<Listener>();
  GameObject* ball = world_.CreateObject("Ball");
  ball->transform().SetPosition({0, 0, -10});
  auto* rb = ball->AddComponent<RigidBody>();
  rb->SetUseGravity(false);
  ball->AddComponent<SphereCollider>(1.0f);
  Seconds(0.05f);
  rb->SetVelocity({0, 0, 20});
  // At 20 units a second the ball, radius 1, reaches the gate's near face (z = -1) after 0.4 s and
  // clears the far one after 0.6 s. The run ends near z = 20.
  Seconds(1.5f);
  EXPECT_EQ(gate_listener->events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
  // The ray cast below covers z = -50 to 50, so a ball left near z = 20 would be hit and hide
  // whether the gate was ignored.
  ball->transform().SetPosition({0, 0, 100});
  rb->SetVelocity({0, 0, 0});
  engine_.RunFrame(0.02f);
  EXPECT_EQ(physics_.Pick({0, 0, -50}, {0, 0, 1}), gate) << "triggers are pickable";
  EXPECT_FALSE(physics_.Raycast({0, 0, -50}, {0, 0, 1}, 100.0f)) << "ray casts ignore triggers";
}

TEST_F(PhysicsComponentsTest, ADisabledColliderTakesPartInNothing) {
  GameObject* wall = world_.CreateObject("Wall");
  auto* box = wall->AddComponent<BoxCollider>(Vec3(10, 10, 1));
  Seconds(0.05f);
  // Proves that the wall can be hit at all; otherwise the misses below would mean nothing.
  ASSERT_TRUE(physics_.Raycast({0, 0, -20}, {0, 0, 1}, 100.0f));
  box->SetEnabled(false);
  // No frame runs after SetEnabled, so both queries must see the change at once.
  EXPECT_FALSE(physics_.Raycast({0, 0, -20}, {0, 0, 1}, 100.0f));
  EXPECT_EQ(physics_.Pick({0, 0, -20}, {0, 0, 1}), nullptr);
  world_.DestroyImmediate(wall);
  // Destroying the object must remove its body even though the collider was disabled at the time.
  EXPECT_EQ(physics_.world().BodyCount(), 0u);
}

}  // namespace
}  // namespace lb
