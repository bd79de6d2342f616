// The aiming aids (aim line, spin indicator, handle gate) and the computer opponent's throw.
#include <gtest/gtest.h>

#include "engine/graphics/scene_components.h"
#include "engine/object/game_object.h"
#include "engine/time/clock.h"
#include "game/lane/ball_controller.h"
#include "game/lane/ball_line_controller.h"
#include "game/lane/ball_rotate_sprite_controller.h"
#include "game/lane/bowling_ball_automatic_throw.h"
#include "game/lane/bowling_camera_controller.h"
#include "game/lane/game_play_controller.h"
#include "game/lane/game_play_manager.h"
#include "game/lane/pins.h"
#include "game/lane/scene_object_controller.h"
#include "game/lane/spin_direction_controller.h"
#include "tests/game/lane/ball_ready.h"
#include "tests/support/lane_fixture.h"

namespace lb {
namespace {

// Plays the lane scene frame by frame and checks the aiming aids and the computer's throw through
// component state and recorded "throw" events. The fixture loads the scene and runs until a ball
// is ready, so each of its tests starts with a ball on the lane. The aid tests then set angles,
// tutorial steps or drag states by hand and read the result. The computer's throw starts from
// ThrowBallAutomatic, with the static IsBallThrowAutomatic set first and put back to false at the
// end, because a static outlives the scene.
class AidsTest : public test::LaneFixture {
 protected:
  AidsTest() {
    LoadScene("GamePlaySF");
    // EXPECT and not ASSERT, because a fatal googletest assertion cannot be used in a constructor.
    EXPECT_TRUE(RunUntil(test::BallReadyPickingIfOffered, 12.0f));
    ball_ = BallController::Inst();
  }
  BallController* ball_ = nullptr;
};

TEST_F(AidsTest, TheAimLineStopsAtTheFirstPinWithinItsSegments) {
  GameObject* line = ball_->line.get();
  ASSERT_TRUE(line->activeSelf()) << "shown when the ball is ready";
  auto* renderer = line->GetComponent<LineRenderer>();
  auto* aim = line->GetComponent<BallLineController>();
  Frames(1);
  const std::vector<Vec3> straight = renderer->positions();
  ASSERT_GE(straight.size(), 2u);
  // A path of n segments has n + 1 points, counting the origin, so reflections bounds the segments
  // and not the points.
  EXPECT_LE(straight.size(), static_cast<size_t>(aim->reflections) + 1);
  const Vec3 head = SceneObjectController::Inst()->pins[9]->transform().position();
  EXPECT_NEAR(straight.back().x, head.x, 2.0f) << "straight down the centre: ends at the head pin";
  // Only the far side is bounded: the line may stop short of the pin's centre, at its surface, but
  // must not run past it.
  EXPECT_LT(straight.back().z, head.z + 1.0f);
  // Aimed at the side board it bounces, and never has more than reflections + 1 points.
  ball_->transform().SetEulerAngles({0.0f, 6.0f, 0.0f});
  Frames(1);
  EXPECT_LE(renderer->positions().size(), static_cast<size_t>(aim->reflections) + 1);
  aim->reflections = 0;
  Frames(1);
  EXPECT_EQ(renderer->positions().size(), 1u) << "no segments: the origin only";
}

TEST_F(AidsTest, TheSpinIndicatorSwingRestartsAtMinusThirtyEachTimeItIsShown) {
  GameObject* indicator = SceneObjectController::Inst()->spinIndicator.get();
  auto* spin = indicator->GetComponent<SpinDirectionController>();
  for (int shown = 0; shown < 2; ++shown) {
    indicator->SetActive(true);
    // No frame has run since SetActive(true), so the restart has to happen during activation
    // itself. Angles read back in 0 to 360, so -30 appears as 330.
    EXPECT_NEAR(spin->GetCurrentAngle(), 330.0f, 0.01f) << "starts at -30";
    Seconds(0.75f);
    EXPECT_NEAR(spin->GetCurrentAngle(), 30.0f, 1.0f) << "+30 after 0.75 s";
    Seconds(0.75f);
    EXPECT_NEAR(spin->GetCurrentAngle(), 330.0f, 1.0f) << "and back";
    // 0.3 s is 40% of a 0.75 s sweep, so the second pass would fail its first check if the swing
    // resumed where it was hidden.
    Seconds(0.3f);  // mid-swing when hidden
    indicator->SetActive(false);
  }
  // GetSpin takes the wrapped angle: 330 counts as -30 and gives the negative end, while 30 gives
  // the positive one.
  EXPECT_FLOAT_EQ(GamePlayManager::GetSpin(330.0f), -2500.0f);
  EXPECT_FLOAT_EQ(GamePlayManager::GetSpin(30.0f), 2500.0f);
}

TEST_F(AidsTest, TheHandleIsGrabbedOnlyInItsTutorialStepsAndWithNoDragUnderWay) {
  GameObject* handle = SceneObjectController::Inst()->ballRotateObj.get();
  handle->SetActive(true);
  auto* grip = handle->GetComponent<BallRotateSpriteController>();
  GamePlayController* flow = GamePlayController::Inst();
  Bowling_CameraController* cam = Bowling_CameraController::Inst();
  struct Case {
    int tutorial;
    MovementType drag;
    bool grabbed;
  };
  // Steps 0 and 1 refuse the grab; 2 and -1 allow it. The last two rows repeat the allowed steps
  // with a drag under way, which alone must refuse it.
  const Case cases[] = {
      {0, MovementType::Idle, false},  {1, MovementType::Idle, false},
      {2, MovementType::Idle, true},   {-1, MovementType::Idle, true},
      {-1, MovementType::Side, false}, {2, MovementType::Forward, false},
  };
  for (const Case& c : cases) {
    flow->TutorialIndex = c.tutorial;
    cam->MovementType = c.drag;
    grip->OnPointerDown(PointerEvent{});
    EXPECT_EQ(grip->CanRotateBall(), c.grabbed) << "step " << c.tutorial;
    // The release is made with the same index in each case, and leaves the grip free for the next
    // row.
    flow->TutorialIndex = -1;
    grip->OnPointerUp(PointerEvent{});
    EXPECT_FALSE(grip->CanRotateBall());
  }
  cam->MovementType = MovementType::Idle;
}

// The computer's throw from the moment its ball is ready, over several seeds.
class OpponentThrowTest : public test::LaneFixture, public ::testing::WithParamInterface<int> {};

TEST_P(OpponentThrowTest, ThrowsBetween485And126SecondsFromALineInTheAimingRange) {
  // Seeded before the scene loads, so that random draws made while loading follow the seed too.
  Random::Global().Seed(static_cast<uint64_t>(GetParam()));
  LoadScene("GamePlaySF");
  ASSERT_TRUE(RunUntil(test::BallReadyPickingIfOffered, 12.0f));
  BallController* ball = BallController::Inst();
  GamePlayManager::IsBallThrowAutomatic = true;
  Bowling_BallAutomaticThrow::Instance()->ThrowBallAutomatic();
  // Read with no frame in between, so the event time minus this is the delay counted from the
  // call.
  const double ready = Clock::Current().gameTime();
  const Vec3 start_angles = ball->transform().eulerAngles();
  bool turned = false;
  bool line_seen = false;
  bool swing_hid_line = false;
  const bool thrown = RunUntil(
      [&] {
        if (!Events("throw").empty()) return true;
        const Vec3 a = ball->transform().eulerAngles();
        // The first change of pitch or yaw marks the end of the slide. The position is checked
        // once, at that moment.
        if (!turned &&
            (std::abs(a.x - start_angles.x) > 1e-3f || std::abs(a.y - start_angles.y) > 1e-3f)) {
          turned = true;
          const float x = ball->transform().position().x;
          EXPECT_GE(x, GamePlayManager::MinXForDrag);
          EXPECT_LE(x, GamePlayManager::MaxXForDrag);
        }
        if (Bowling_CameraController::Inst()->MovementType == MovementType::Side)
          line_seen = line_seen || ball->line->activeSelf();
        // Needs the line to have been seen first; otherwise a line that was never shown would pass
        // as hidden.
        if (turned && line_seen && !ball->line->activeSelf()) swing_hid_line = true;
        return false;
      },
      14.0f);
  ASSERT_TRUE(thrown);
  const double after = Events("throw")[0]["t"].get<double>() - ready;
  // The 0.02 s of slack is a little more than one frame at 60 a second.
  EXPECT_GE(after, 4.85 - 0.02);
  EXPECT_LE(after, 12.6 + 0.02);
  EXPECT_TRUE(line_seen) << "the aim line shows during the slide";
  EXPECT_TRUE(swing_hid_line) << "and hides for the swings";
  GamePlayManager::IsBallThrowAutomatic = false;
}

INSTANTIATE_TEST_SUITE_P(Seeds, OpponentThrowTest, ::testing::Values(1, 2, 3, 4, 5, 6));

TEST_F(AidsTest, TheComputersSequencesStopWithTheirBall) {
  GamePlayManager::IsBallThrowAutomatic = true;
  Bowling_BallAutomaticThrow::Instance()->ThrowBallAutomatic();
  Seconds(5.5f);  // past the slide: the turn sequence is running
  World::Current().Destroy(&ball_->gameObject());
  // 5.5 s plus 10 s goes past 12.6 s, the latest moment a throw could come, so silence here means
  // the sequence has stopped.
  Seconds(10.0f);
  EXPECT_TRUE(Events("throw").empty()) << "nothing throws a destroyed ball";
  GamePlayManager::IsBallThrowAutomatic = false;
}

}  // namespace
}  // namespace lb
