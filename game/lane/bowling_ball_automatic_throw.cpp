/*
 * Plays the computer's throw in two stages. ThrowRoutine waits, slides the ball sideways and
 * builds the turn; when that sequence completes, SwingAndRelease moves the ball along its forward
 * line and calls ThrowBall. Both stages take the ball from this component's own object, and the
 * callbacks between them hold references they test before use, since the ball may be destroyed
 * during a pause.
 */
#include "game/lane/bowling_ball_automatic_throw.h"

#include "engine/core/random.h"
#include "engine/motion/object_tweens.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "game/lane/ball_controller.h"
#include "game/lane/bowling_camera_controller.h"
#include "game/lane/game_play_manager.h"
#include "game/lane/pins.h"

namespace lb {
namespace {
Ref<Bowling_BallAutomaticThrow> g_instance;
float Draw(float lo, float hi) {
  return Random::Global().Range(lo, hi);
}
}  // namespace

Bowling_BallAutomaticThrow* Bowling_BallAutomaticThrow::Instance() {
  return g_instance.get();
}

void Bowling_BallAutomaticThrow::Awake() {
  g_instance = Ref<Bowling_BallAutomaticThrow>(this);
}

// A second call while the routine is still waiting starts the wait again, instead of letting two
// throws move one ball.
void Bowling_BallAutomaticThrow::ThrowBallAutomatic() {
  if (!_cor.IsNull()) StopRoutine(_cor);
  _cor = StartRoutine(ThrowRoutine());
}

Routine Bowling_BallAutomaticThrow::ThrowRoutine() {
  co_await WaitForSeconds{Draw(2.0f, 4.0f)};
  // The ball this thrower sits on (the routine dies with it), not whichever ball is newest.
  BallController* ball = gameObject().GetComponent<BallController>();
  if (ball == nullptr) co_return;
  GameObject& ball_object = ball->gameObject();
  const float x = Draw(GamePlayManager::MinXForDrag, GamePlayManager::MaxXForDrag);
  if (auto* cam = Bowling_CameraController::Inst()) cam->MovementType = MovementType::Side;
  ball->ObjectManager(true, false, true);
  // Shared with the slide's update callback, which needs the previous position on each step and
  // can still be running after this routine has ended.
  auto last_pos = std::make_shared<Vec3>(ball_object.transform().position());
  ball->BallStartPos = *last_pos;
  ObjectRef ball_ref = ball_object.ref();
  const float slide_time = Draw(0.5f, 1.0f);
  TweenPosition(ball_object, {x, last_pos->y, last_pos->z}, slide_time)
      .SetEase(Ease::kLinear)
      .OnUpdate([ball_ref, last_pos] {
        GameObject* b = ball_ref.get();
        if (b == nullptr) return;
        // Roll the ball as the player's sideways drag does.
        const Vec3 now = b->transform().position();
        // The roll follows the distance moved since the last update: going from x = 0 to x = 0.1
        // changes the z angle by -2.5 degrees.
        const Vec3 e = b->transform().eulerAngles();
        b->transform().SetEulerAngles({e.x, e.y, e.z + (last_pos->x - now.x) * 25.0f});
        *last_pos = b->transform().position();
      });
  co_await WaitForSeconds{Draw(0.5f, 1.0f) * 1.5f};

  // The turn towards a pin, then a pause, then the swings.
  SequenceHandle turn = CreateSequence(ball_object);
  const float turn_time = Draw(0.5f, 1.0f);
  // The facing is worked out once, from where the ball is now. With no pin found, the sequence
  // holds just the pause and still leads on to the swings.
  if (const Pins* pin = World::Current().FindObjectOfType<Pins>()) {
    const Vec3 target = pin->transform().position();
    TweenHandle rotate = TweenManager::Current()->To<Quat>(
        [ball_ref] { return ball_ref ? ball_ref->transform().rotation() : Quat(1, 0, 0, 0); },
        [ball_ref](Quat q) {
          if (GameObject* b = ball_ref.get()) b->transform().SetRotation(q);
        },
        LookRotation(target - ball_object.transform().position(), kUp), turn_time);
    BindToObject(rotate, ball_object);
    turn.Append(rotate);
  }
  turn.AppendInterval(Draw(0.5f, 1.5f));
  Ref<Bowling_BallAutomaticThrow> self(this);
  turn.OnComplete([self] {
    if (Bowling_BallAutomaticThrow* thrower = self.get()) thrower->SwingAndRelease();
  });
  // The routine ends here, stopping every routine of this component.
  StopAllRoutines();
}

void Bowling_BallAutomaticThrow::SwingAndRelease() {
  BallController* ball = gameObject().GetComponent<BallController>();
  if (ball == nullptr) return;
  GameObject& ball_object = ball->gameObject();
  // Taken again because the slide has moved the ball away from the start position recorded in
  // ThrowRoutine.
  ball->BallStartPos = ball_object.transform().position();
  ball->ObjectManager(false, true, false);
  SequenceHandle swings = CreateSequence(ball_object);
  // The upper bound is not included, so this gives one or two swings. With two, the release comes
  // 1.7 to 4.6 s after this point, counting moves and pauses.
  const int count = Random::Global().Range(1, 3);
  for (int i = 0; i < count; ++i) {
    const float pull = Draw(-4.0f, 4.0f);
    // The targets are computed while the sequence is being built, before the first swing has moved
    // the ball.
    swings.Append(TweenPosition(ball_object, ball->GetForwardPos(pull), Draw(0.1f, 0.3f)));
    swings.AppendInterval(Draw(0.5f, 1.5f));
  }
  swings.AppendInterval(Draw(0.5f, 1.0f));
  Ref<BallController> ball_ref(ball);
  // The throw waits for the whole sequence, so the closing pause separates the last swing from the
  // release. The camera is tilted after ThrowBall has been called.
  swings.OnComplete([ball_ref] {
    BallController* b = ball_ref.get();
    if (b == nullptr) return;
    b->ThrowBall();
    if (auto* cam = Bowling_CameraController::Inst())
      cam->RotateCamera({23.0f, 0.0f, 0.0f}, 1.0f, nullptr, nullptr);
  });
}

}  // namespace lb
