// Whole rolls on the lane, through the physics: plausible counts and the same pins for the same
// throw.
#include <gtest/gtest.h>

#include "game/lane/ball_controller.h"
#include "game/lane/bowling_camera_controller.h"
#include "tests/game/lane/ball_ready.h"
#include "tests/support/lane_fixture.h"

namespace lb {
namespace {

class RollScenario : public test::LaneFixture {
 public:
  RollScenario() { LoadScene(); }
  // Throws the middle ball from `x` and returns the roll event.
  Json ThrowFrom(float x) {
    EXPECT_TRUE(RunUntil(test::BallReadyPickingIfOffered, 8.0f));
    BallController* ball = BallController::Inst();
    Vec3 p = ball->transform().position();
    p.x = x;
    ball->transform().SetPosition(p);
    ball->ThrowBall();
    const size_t before = Events("roll").size();
    EXPECT_TRUE(RunUntil([&] { return Events("roll").size() > before; }, 16.0f));
    return Events("roll").back();
  }
};

TEST_F(RollScenario, StraightDownTheCentreKnocksTheHeadPinAndMostOfTheRack) {
  const Json roll = ThrowFrom(21.4f);
  EXPECT_GE(roll["pins"].get<int>(), 5);
  for (const Json& standing : roll["standing"])
    EXPECT_NE(standing.get<int>(), 9) << "the head pin falls";
  EXPECT_EQ(Events("roll_end")[0]["by"], "far_end");
}

TEST(RollDeterminism, TheSameThrowTwiceKnocksDownTheSamePins) {
  std::vector<Json> rolls;
  for (int run = 0; run < 2; ++run) {
    struct Run : RollScenario {
      void TestBody() override {}
    } scenario;
    rolls.push_back(scenario.ThrowFrom(23.0f));
  }
  EXPECT_EQ(rolls[0]["standing"], rolls[1]["standing"]);
  EXPECT_EQ(rolls[0]["pins"], rolls[1]["pins"]);
}

}  // namespace
}  // namespace lb
