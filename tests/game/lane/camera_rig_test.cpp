// The camera rig: the opening flight, the follow rule, the end-of-track view and the aim rotation.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "game/lane/ball_controller.h"
#include "game/lane/ball_rotate_sprite_controller.h"
#include "game/lane/bowling_camera_controller.h"
#include "game/lane/camera_rotate.h"
#include "game/lane/game_play_manager.h"
#include "game/lane/scene_object_controller.h"
#include "tests/game/lane/ball_ready.h"
#include "tests/support/lane_fixture.h"

namespace lb {
namespace {

// Checks where the camera stands and turns from the opening flight to the end of a roll, using the
// logged camera events for moves and the transforms for positions. The tests load their own scene
// instead of leaving it to the fixture, because some must watch the flight from its first frame
// and others must seed the random draw first. Those that need a ball wait for it after loading.
// Yaw is read as a signed angle, so 359 degrees becomes -1 and can be compared around zero.
float SignedYaw(float yaw) {
  return yaw > 180.0f ? yaw - 360.0f : yaw;
}

// Compares axis by axis, so the tolerance bounds a box and not the straight distance between the
// points.
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance, const char* what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class CameraRigTest : public test::LaneFixture {
 protected:
  GameObject& Camera() { return Bowling_CameraController::Inst()->gameObject(); }
  void ReadyBall() {
    // Call this after LoadScene. The 12 s limit leaves room for the opening flight and the ball's
    // arrival. A failed ASSERT leaves this helper only, not the calling test.
    ASSERT_TRUE(RunUntil(test::BallReadyPickingIfOffered, 12.0f));
    ball_ = BallController::Inst();
  }
  BallController* ball_ = nullptr;
};

TEST_F(CameraRigTest, TheOpeningFlightEndsOnTheThrowingViewpointAtFivePointOneSeconds) {
  LoadScene("GamePlaySF");
  Frames(1);
  ExpectNear(Camera().transform().position(), Bowling_CameraController::OpeningStart(), 1.5f,
             "the flight starts at (-50, 34, 22) (one frame along)");
  ASSERT_EQ(Events("camera").size(), 1u);
  EXPECT_EQ(Events("camera")[0]["move"], "opening");
  Seconds(4.0f);
  const Vec3 at_four = Camera().transform().eulerAngles();
  // Adds the pitch's distance from 23 degrees to the yaw's distance from 0, so either one still
  // turning is enough.
  EXPECT_GT(std::abs(at_four.x - 23.0f) + std::abs(SignedYaw(at_four.y)), 0.5f)
      << "the rotation is still under way at 4 s";
  Seconds(1.0f);
  ExpectNear(Camera().transform().position(), Bowling_CameraController::ThrowingViewpoint(), 1e-2f,
             "the path ends on the throwing viewpoint at 5 s");
  // The position is final at 5 s, but the rotation is checked a tenth of a second later, when it
  // too must have ended.
  Seconds(0.1f);
  const Vec3 angles = Camera().transform().eulerAngles();
  EXPECT_NEAR(angles.x, 23.0f, 0.05f);
  EXPECT_NEAR(SignedYaw(angles.y), 0.0f, 0.05f);
  EXPECT_EQ(Events("turn").size(), 1u) << "the flight's end starts the first turn";
}

TEST_F(CameraRigTest, TheCameraFollowsSidewaysDragsAtOnceButNeverAForwardDrag) {
  LoadScene("GamePlaySF");
  ReadyBall();
  const Vec3 before = Camera().transform().position();
  PointerEvent e;
  e.position = {540, 400};
  ball_->OnPointerDown(e);
  e.position = {540, 300};  // pulling the ball back: a forward drag
  ball_->OnPointerDrag(e);
  Frames(3);
  EXPECT_NE(ball_->transform().position(), ball_->BallStartPos) << "the ball swings back";
  ExpectNear(Camera().transform().position(), before, 1e-4f, "the camera stays still");
  // A release without a flick puts the ball back at rest, so the sideways gesture starts from a
  // fresh press.
  ball_->OnPointerUp(e);
  Frames(1);
  e.position = {540, 400};
  ball_->OnPointerDown(e);
  e.position = {640, 400};  // two lane units to the right
  ball_->OnPointerDrag(e);
  Frames(1);
  EXPECT_NEAR(Camera().transform().position().x, ball_->transform().position().x, 1e-3f)
      << "before the throw the camera sits exactly behind the ball";
  ball_->OnPointerUp(e);
}

TEST_F(CameraRigTest, TheEndOfTrackViewStartsOncePerRoll) {
  LoadScene("GamePlaySF");
  ReadyBall();
  ball_->ThrowBall();
  // The roll event comes once the pins are counted, by which time the ball has long passed the end
  // of the track.
  ASSERT_TRUE(RunUntil([this] { return !Events("roll").empty(); }, 16.0f));
  int end_views = 0;
  for (const Json& e : Events("camera")) end_views += e["move"] == "end_track" ? 1 : 0;
  EXPECT_EQ(end_views, 1);
  Bowling_CameraController* cam = Bowling_CameraController::Inst();
  EXPECT_EQ(cam->CameraFollowType, CameraFollowType::OnBallReachEndTrack);
  // Crossing z = 80 again in the same roll starts nothing.
  cam->BallIsThrown = true;
  // The camera is put beyond z = 80 by hand with the thrown flag set again, which recreates the
  // crossing without a second roll.
  Camera().transform().SetPosition({21.4f, 25.0f, 90.0f});
  EXPECT_FALSE(cam->CanFollowCamera());
  EXPECT_FALSE(cam->CanFollowCamera());
  end_views = 0;
  for (const Json& e : Events("camera")) end_views += e["move"] == "end_track" ? 1 : 0;
  EXPECT_EQ(end_views, 1);
}

TEST_F(CameraRigTest, WithoutABallTheCameraNeverFollows) {
  LoadScene("GamePlaySF");
  ReadyBall();
  Bowling_CameraController* cam = Bowling_CameraController::Inst();
  // Shows that following is allowed while the ball exists, so the later refusal comes from the
  // missing ball.
  EXPECT_TRUE(cam->CanFollowCamera());
  World::Current().Destroy(&ball_->gameObject());
  Frames(1);
  EXPECT_FALSE(cam->CanFollowCamera());
}

TEST_F(CameraRigTest, TheAimYawStaysWithinSixDegreesWhateverTheDrag) {
  LoadScene("GamePlaySF");
  ReadyBall();
  GameObject* handle = SceneObjectController::Inst()->ballRotateObj.get();
  // The handle is switched on by hand, so the test need not wait for the game to show it.
  handle->SetActive(true);
  auto* grip = handle->GetComponent<BallRotateSpriteController>();
  // A press in the sky, away from the ball and the handle, then the handle held.
  input_.Push({InputEventKind::kPointerDown, {540, 1800}, {}});
  Frames(1);
  grip->OnPointerDown(PointerEvent{});
  ASSERT_TRUE(grip->CanRotateBall());
  // Goes left, far left, back to the press point and far right, so both limits are tried and the
  // last value leaves the yaw at the right-hand drag's limit.
  for (const float x : {300.0f, -2000.0f, 540.0f, 4000.0f}) {
    input_.Push({InputEventKind::kPointerMove, {x, 1800}, {}});
    Frames(1);
    const float yaw = SignedYaw(Camera().transform().eulerAngles().y);
    EXPECT_GE(yaw, -6.0f - 1e-3f);
    EXPECT_LE(yaw, 6.0f + 1e-3f);
    EXPECT_NEAR(SignedYaw(ball_->transform().eulerAngles().y), yaw, 1e-3f)
        << "the ball turns with the camera";
  }
  EXPECT_NEAR(SignedYaw(Camera().transform().eulerAngles().y), -6.0f, 1e-3f)
      << "dragging right turns left";
  // Lets go of the pointer so that the input does not end the test still held.
  input_.Push({InputEventKind::kPointerUp, {4000, 1800}, {}});
  Frames(1);
}

class OpeningDrawTest : public test::LaneFixture,
                        public ::testing::WithParamInterface<std::pair<uint64_t, int>> {};

// Seeds found to draw each side first; the draw is one chance in three for the opponent.
TEST_P(OpeningDrawTest, TheFlightDrawsTheFirstThrowerAndTheOpponentWaitsHalfASecond) {
  // The seed must be set before the scene loads, since the draw is already logged after the first
  // frame.
  Random::Global().Seed(GetParam().first);
  LoadScene("GamePlayMO");
  Frames(1);
  ASSERT_EQ(Events("first_thrower").size(), 1u);
  const int first = Events("first_thrower")[0]["player"].get<int>();
  EXPECT_EQ(first, GetParam().second);
  // Player 2 is the opponent, whose throws are automatic.
  EXPECT_EQ(GamePlayManager::IsBallThrowAutomatic, first == 2);
  ASSERT_TRUE(RunUntil([this] { return !Events("turn").empty(); }, 9.0f));
  const Json turn = Events("turn")[0];
  EXPECT_EQ(turn["player"], first);
  const std::vector<Json> moves = Events("camera");
  if (first == 2) {
    // Entry 0 is the opening flight, so the opponent's move is entry 1. The flight takes 5 s: 5 +
    // 0.5 = 5.5 for the move, and 5.5 + 2 = 7.5 for the turn.
    ASSERT_GE(moves.size(), 2u);
    EXPECT_EQ(moves[1]["move"], "opponent");
    EXPECT_NEAR(moves[1]["t"].get<double>(), 5.5, 0.05) << "0.5 s after the flight";
    EXPECT_NEAR(turn["t"].get<double>(), 7.5, 0.05) << "the opponent's turn after the 2 s move";
  } else {
    EXPECT_NEAR(turn["t"].get<double>(), 5.0, 0.05);
  }
}

INSTANTIATE_TEST_SUITE_P(EitherSide, OpeningDrawTest,
                         ::testing::Values(std::pair<uint64_t, int>{1, 1},
                                           std::pair<uint64_t, int>{5, 2}));

}  // namespace
}  // namespace lb
