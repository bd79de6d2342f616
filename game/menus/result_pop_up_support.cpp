/*
 * Holds the steps that result popups have in common: copying labels, setting avatars, finding the
 * coin's end points and leaving through an interstitial. The display helpers tolerate missing
 * objects by leaving the target unchanged, and the position helpers fall back to the origin. The
 * two exits pass the interstitial a continuation that captures nothing, so it can run after the
 * popup is gone.
 */
#include "game/menus/result_pop_up_support.h"

#include <algorithm>

#include "engine/core/trace.h"
#include "engine/object/game_object.h"
#include "game/ads/ads_manager.h"
#include "game/data/general_data_manager.h"
#include "game/flow/scene_controller.h"
#include "game/match/game_manager.h"
#include "game/menus/cash_panel_controller.h"

namespace lb::result {

void CopyLabel(const TextLabel& from, const TextLabel& to) {
  const ui::Text* source = from.get();
  ui::Text* target = to.get();
  if (source != nullptr && target != nullptr) target->SetText(source->text());
}

void CopyLabels(const TextLabels& from, const TextLabels& to) {
  // The shorter list sets the count: with 10 source labels and 8 targets, the first 8 are copied
  // and the other two ignored.
  const size_t n = std::min(from.size(), to.size());
  for (size_t i = 0; i < n; ++i) CopyLabel(from[i], to[i]);
}

void SetText(const Ref<ui::Text>& label, const std::string& text) {
  if (ui::Text* t = label.get()) t->SetText(text);
}

void ShowPlayerAvatar(const Ref<ui::Image>& image) {
  ui::Image* target = image.get();
  const ui::Sprite* avatar = data::GeneralDataManager::PlayerSprite();
  if (target != nullptr && avatar != nullptr) target->SetSprite(*avatar);
}

void ShowOpponentAvatar(const Ref<ui::Image>& image) {
  ui::Image* target = image.get();
  const GameManager* gm = GameManager::Instance();
  // With no manager or no opponent picture the image keeps the sprite it already has.
  const ui::Sprite* avatar = gm != nullptr ? gm->OpponentProfile() : nullptr;
  if (target != nullptr && avatar != nullptr) target->SetSprite(*avatar);
}

Vec3 WorldPositionOf(const Component* component) {
  return component != nullptr ? component->transform().position() : Vec3(0.0f);
}

// Takes the reference itself, so an object already destroyed gives the origin and the coin still
// flies and pays.
Vec3 WorldPositionOf(const ObjectRef& object) {
  const GameObject* o = object.get();
  return o != nullptr ? o->transform().position() : Vec3(0.0f);
}

Vec3 CashIconPos() {
  const CashPanelController* counter = CashPanelController::Inst();
  return counter != nullptr ? counter->CashIconPos() : Vec3(0.0f);
}

void LeaveForHome(std::string_view tag) {
  ShowInterstitialThen(tag, [] {
    if (SceneController* scenes = SceneController::Instance())
      scenes->GoTo_GamePlayScene_At_SplashOff();
  });
}

void Rematch(std::string_view tag) {
  GameManager* gm = GameManager::Instance();
  if (gm == nullptr) return;
  // Checked before the interstitial, so a player who cannot afford the match sees the toast
  // without an ad. A balance of exactly PlayAmount is enough.
  if (data::GeneralDataManager::Cash() < GameManager::PlayAmount) {
    gm->MakeToast("Not Enough Cash!");
    return;
  }
  ShowInterstitialThen(tag, [] {
    // Looked up again instead of capturing gm, because the manager may have changed or gone by the
    // time the interstitial is over.
    if (GameManager* manager = GameManager::Instance())
      manager->Show_Popup(data::Popup::MultiPlayerFind, true);
  });
}

void TraceFilled(data::Popup popup, int reward) {
  Trace::Emit("result", Json{{"popup", std::string(data::PopupName(popup))}, {"reward", reward}});
}

}  // namespace lb::result
