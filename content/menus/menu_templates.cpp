/*
 * Builds the toast and the coin, and registers them next to the popups, ad cards and ad layouts
 * that other functions supply. Registration stores builder functions under names;
 * NameMenuTemplates later copies the names into the match manager. It has to run second, since it
 * asks the world about each popup name.
 */
#include "content/menus/menu_templates.h"

#include <string>

#include "content/ui_kit/ui_kit.h"
#include "content/ui_kit/ui_kit_art.h"
#include "engine/object/world.h"
#include "engine/ui/canvas_group.h"
#include "game/data/navigation_types.h"
#include "game/flow/toast_controller.h"
#include "game/match/game_manager.h"
#include "game/menus/money_anim_controller.h"

namespace lb::content {
namespace {

using namespace kit;

// A short message near the bottom of the screen: a rounded pill whose first child holds the text.
GameObject* BuildToast(World& w, GameObject* parent) {
  ui::RectTransform& rect = ui::CreateRect(w, kToastTemplate, parent, {920, 150});
  GameObject* toast = &rect.gameObject();
  AnchorAt(rect, {0.5f, 0.0f}, {0.0f, 330.0f});
  // The toast starts fully transparent and lets presses through to what is under it.
  // ToastController receives this same group, so it has the alpha at hand.
  auto* group = toast->AddComponent<ui::CanvasGroup>();
  group->SetBlocksRaycasts(false);
  group->SetAlpha(0.0f);
  toast->AddComponent<ToastController>()->thisGrp = group;
  ui::Image& pill = Panel(w, "Pill", toast, {920, 150}, {0.05f, 0.07f, 0.16f, 0.94f});
  pill.SetRaycastTarget(false);
  ui::Text& text = Label(w, "Text", &pill.gameObject(), {860, 120}, "", 50);
  // A long message shrinks from size 50 down to 30 to fit the 860 x 120 box.
  text.SetBestFit(true, 30, 50);
  return toast;
}

// The coin that flies into the counter; it takes no presses.
GameObject* BuildCoin(World& w, GameObject* parent) {
  ui::Image& coin = ui::CreateImage(w, kCoinTemplate, parent, {96, 96});
  if (!KitArt().coin.IsNone()) coin.SetSprite(KitArt().coin);
  coin.SetRaycastTarget(false);
  coin.gameObject().AddComponent<MoneyAnimController>();
  return &coin.gameObject();
}

}  // namespace

void RegisterMenuTemplates(World& w) {
  w.RegisterTemplate(kToastTemplate, BuildToast);
  w.RegisterTemplate(kCoinTemplate, BuildCoin);
  RegisterMatchingPopup(w);
  RegisterCataloguePopup(w);
  RegisterDailySpinPopup(w);
  RegisterProfilePopup(w);
  RegisterSettingsPopups(w);
  RegisterSmallDialogs(w);
  RegisterResultPopups(w);
  RegisterRewardPopup(w);
  RegisterShopPopup(w);
  RegisterAdCards(w);
  RegisterNativeAdLayouts(w);
}

void NameMenuTemplates(World& w, GameManager& gm) {
  for (int i = 0; i < data::kPopupCount; ++i) {
    // The loop index is both the Popup value and the slot, so the values must run from 0 without
    // gaps: value 3 fills popupTemplates[3]. An unregistered popup leaves its slot untouched.
    const std::string name(data::PopupName(static_cast<data::Popup>(i)));
    if (w.HasTemplate(name)) gm.popupTemplates[static_cast<size_t>(i)] = name;
  }
  gm.toastTemplate = kToastTemplate;
  gm.moneyAnimObj = kCoinTemplate;
}

}  // namespace lb::content
