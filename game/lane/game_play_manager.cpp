/*
 * Stateless helpers for the throw; each works from its arguments alone and leaves
 * IsBallThrowAutomatic untouched.
 */
#include "game/lane/game_play_manager.h"

#include "engine/core/random.h"
#include "engine/object/game_object.h"

namespace lb {

float GamePlayManager::GetSpin(float angle) {
  // A pointer at -30 degrees is read as 330, so it folds back and gives -30 * 5000 / 60 = -2500.
  if (angle > 270.0f) angle -= 360.0f;
  return angle * MaxSpin / MaxAngle;
}

float GamePlayManager::GetRandomTorque() {
  return Random::Global().Range(-4000.0f, 4000.0f);
}

void GamePlayManager::EnableDisableObj(GameObject* obj, bool isEnable) {
  if (obj == nullptr || obj->IsDestroyed()) return;
  obj->SetActive(isEnable);
}

}  // namespace lb
