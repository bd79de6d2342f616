/*
 * Switches the shared coin counter a moment after this object is enabled and back on when it is
 * disabled, doing nothing if the manager or the counter is gone.
 */
#include "game/menus/coin_show_hide.h"

#include "engine/object/game_object.h"
#include "game/match/game_manager.h"

namespace lb {
namespace {
void SetCounterActive(bool on) {
  if (GameManager* gm = GameManager::Instance()) {
    if (GameObject* coin = gm->coinObj.get()) coin->SetActive(on);
  }
}
}  // namespace

void CoinShowHide::OnEnable() {
  CancelInvoke();
  Invoke("CoinEnable", DelaySeconds, [this] { CoinEnable(); });
}

void CoinShowHide::OnDisable() {
  // A call still pending here could hide the counter again after it was restored.
  CancelInvoke();
  SetCounterActive(true);
}

void CoinShowHide::CoinEnable() {
  SetCounterActive(isShow);
}

}  // namespace lb
