/*
 * Schedules a delayed take-down whenever the panel is enabled, and lets other code read or switch
 * the panel through the GameManager's reference to it.
 */
#include "game/ads/ad_loader_panel_controller.h"

#include "engine/object/game_object.h"
#include "game/match/game_manager.h"

namespace lb {

void AdLoaderPanelController::OnEnable() {
  Invoke("DisablePanel", waitTime, [this] { DisablePanel(); });
}

void AdLoaderPanelController::OnDisable() {
  // Without this, a take-down left over from an earlier showing would cut the next one short.
  CancelInvoke("DisablePanel");
}

void AdLoaderPanelController::DisablePanel() {
  gameObject().SetActive(false);
}

bool AdLoaderPanelVisible() {
  const GameManager* gm = GameManager::Instance();
  const GameObject* panel = gm != nullptr ? gm->adLoaderPanel.get() : nullptr;
  return panel != nullptr && panel->activeSelf();
}

void SetAdLoaderPanelVisible(bool visible) {
  const GameManager* gm = GameManager::Instance();
  if (GameObject* panel = gm != nullptr ? gm->adLoaderPanel.get() : nullptr)
    panel->SetActive(visible);
}

}  // namespace lb
