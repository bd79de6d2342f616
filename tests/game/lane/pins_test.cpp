// Pins: the fallen test, its stickiness, the sound rule and counting once.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "game/lane/count_pins_controller.h"
#include "game/lane/pins.h"
#include "game/lane/scene_object_controller.h"
#include "tests/support/lane_fixture.h"

namespace lb {
namespace {

// Checks when a pin counts as fallen, how long that lasts, when it sounds and how a roll is
// counted. The rule itself is tried as a pure function on a table of edge values, while the other
// tests use pins in the loaded scene. They tilt pins, hand them made-up collisions or call the
// counter directly, so no ball has to be thrown. Results are read from the pin's flag and from the
// event log.
TEST(PinsRule, FallenAboveFiveDegreesOrBeyondZ150) {
  struct Case {
    float tilt;
    float z;
    bool down;
  };
  // Both limits are strict: 5 degrees and z 150 still stand, a hundredth more is down.
  const Case cases[] = {{0.0f, 118.0f, false}, {5.0f, 118.0f, false}, {5.01f, 118.0f, true},
                        {0.0f, 150.0f, false}, {0.0f, 150.01f, true}, {90.0f, 0.0f, true}};
  for (const Case& c : cases) {
    const Vec3 up = UpOf(EulerToQuat({c.tilt, 0.0f, 0.0f}));
    EXPECT_EQ(Pins::IsDown(up, c.z), c.down) << c.tilt << " degrees at z " << c.z;
  }
}

class PinsTest : public test::LaneFixture {
 protected:
  PinsTest() {
    LoadScene();
    Frames(30);
    scene_ = SceneObjectController::Inst();
  }
  Pins* Pin(int i) {
    Pins* p = scene_->pins[static_cast<size_t>(i)].get();
    // A fatal ASSERT cannot be used in a function that returns a value, so a missing pin aborts
    // the run.
    if (p == nullptr) std::abort();
    return p;
  }
  SceneObjectController* scene_ = nullptr;
};

TEST_F(PinsTest, AFallenPinStaysFallenWhenItRocksBackUpright) {
  Pins* pin = Pin(9);
  GameObject& o = pin->gameObject();
  const Vec3 spot = o.transform().position();
  // Tipped well past the threshold, then stood upright again (the threshold itself is the table
  // above: a tilted pin on the deck may settle back within a physics step).
  o.transform().SetEulerAngles({20.0f, 0.0f, 0.0f});
  // The pin needs a frame to notice its tilt.
  Frames(1);
  EXPECT_TRUE(pin->PinHasFallen);
  o.transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
  Frames(1);
  EXPECT_TRUE(pin->PinHasFallen) << "sticky until reset";
  // Moves the pin away so that the reset has a position to restore as well as a flag.
  o.transform().SetPosition(spot + Vec3(0.0f, 0.0f, 40.0f));
  Frames(1);
  pin->Pins_Reset();
  EXPECT_FALSE(pin->PinHasFallen);
  EXPECT_EQ(o.transform().position(), spot) << "back on its spot";
  EXPECT_NEAR(AngleBetween(o.transform().up(), kUp), 0.0f, 1e-3f);
}

TEST_F(PinsTest, ThePinSoundsOncePerResetOnTheBallsTouch) {
  Pins* pin = Pin(9);
  Collision touch;
  touch.other_tag = "Ball";
  pin->OnCollisionEnter(touch);
  pin->OnCollisionEnter(touch);
  Collision other_pin;
  other_pin.other_tag = "pin";
  // A touch by another pin must add no sound, so three touches give one.
  pin->OnCollisionEnter(other_pin);
  Frames(1);
  auto pin_sounds = [this] {
    int n = 0;
    for (const Json& e : Events("sound")) n += e["id"] == "Pin" ? 1 : 0;
    return n;
  };
  EXPECT_EQ(pin_sounds(), 1);
  pin->Pins_Reset();
  pin->OnCollisionEnter(touch);
  Frames(1);
  EXPECT_EQ(pin_sounds(), 2);
}

TEST_F(PinsTest, ARollIsCountedOnceAndAfterTwoSecondsAndFourPhysicsSteps) {
  CountPinsController* counter = CountPinsController::Inst();
  // The return value tells whether this call started a count.
  EXPECT_TRUE(counter->BeginCount("far_end"));
  EXPECT_FALSE(counter->BeginCount("side")) << "the second exit of the same roll starts nothing";
  Seconds(1.9f);
  EXPECT_TRUE(Events("roll").empty());
  ASSERT_TRUE(RunUntil([this] { return !Events("roll").empty(); }, 3.0f));
  const Json roll = Events("roll").front();
  EXPECT_EQ(roll["pins"], 0);
  EXPECT_EQ(roll["standing"].size(), 10u);
  // 2 s plus four steps of 0.02 s makes 2.08 s at the earliest.
  EXPECT_GE(roll["t"].get<double>(), 2.0 + 4 * 0.02);
  EXPECT_EQ(Events("roll_end").size(), 1u);
}

TEST_F(PinsTest, ATimeOutReportsZeroWithoutLookingAtThePins) {
  // With one pin marked as fallen, a zero can only mean that the pins were not looked at.
  Pin(9)->PinHasFallen = true;
  CountPinsController::Inst()->SetScore(true);
  ASSERT_EQ(Events("roll").size(), 1u);
  EXPECT_EQ(Events("roll")[0]["pins"], 0);
  EXPECT_TRUE(Events("roll")[0]["timeout"].get<bool>());
}

}  // namespace
}  // namespace lb
