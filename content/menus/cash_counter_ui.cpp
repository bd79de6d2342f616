// MainCanvas/Cash: the cash counter at the top right, inside the safe area. Its background sizes
// itself to the balance (CashPanelController); the coin icon, where coins fly to, overlaps the
// background's left edge by half; the add button on the right opens the shop.
#include <string>

#include "content/menus/persistent_root_parts.h"
#include "content/ui_kit/ui_kit.h"
#include "content/ui_kit/ui_kit_art.h"
#include "engine/object/world.h"
#include "engine/ui/layout_group.h"
#include "game/flow/safe_area_panel.h"
#include "game/match/game_manager.h"
#include "game/menus/cash_panel_controller.h"

namespace lb::content {

using namespace kit;

void BuildCashCounter(World& w, GameObject* canvas, GameManager& gm) {
  ui::RectTransform& area = FullScreen(w, "Cash", canvas);
  GameObject* cash = &area.gameObject();
  cash->AddComponent<SafeAreaPanel>();
  auto* counter = cash->AddComponent<CashPanelController>();

  ui::Image& bg =
      Panel(w, "Counter", cash, {CashPanelController::MinWidth, 84}, palette::kNightSoft);
  bg.SetRaycastTarget(false);
  AnchorAt(bg.rectTransform(), {1.0f, 1.0f}, {-28.0f, -54.0f});
  GameObject* box = &bg.gameObject();

  ui::Image& coin = ui::CreateImage(w, "Coin", box, {84, 84});
  if (!KitArt().coin.IsNone()) coin.SetSprite(KitArt().coin);
  coin.SetRaycastTarget(false);
  coin.rectTransform().SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  coin.rectTransform().SetPivot({0.5f, 0.5f});
  coin.rectTransform().SetAnchoredPosition({0.0f, 0.0f});

  ui::Text& amount = Label(w, "Amount", box, {60, 76}, "0", 46, palette::kGold);
  amount.SetAlignment(ui::TextAnchor::kMiddleLeft);
  amount.SetBestFit(false, 22, 46);
  AnchorAt(amount.rectTransform(), {0.0f, 0.5f}, {50.0f, 0.0f});
  auto* fitter = amount.gameObject().AddComponent<ui::ContentSizeFitter>();
  fitter->SetHorizontalFit(ui::ContentSizeFitter::FitMode::kPreferredSize);

  ui::Button& add = KitButton(w, "Add", box, {64, 64}, "+", palette::kGreen, 50);
  AnchorAt(ui::RectOf(add.gameObject()), {1.0f, 0.5f}, {-10.0f, 0.0f});
  add.onClick().AddListener([] {
    if (GameManager* manager = GameManager::Instance()) manager->Show_Shop_Screen();
  });

  counter->coinText = &amount;
  counter->bgRect = &bg.rectTransform();
  counter->coinRect = &coin.rectTransform();
  counter->textRect = &amount.rectTransform();
  counter->addIconRect = &ui::RectOf(add.gameObject());
  counter->contentSizeFitter = fitter;
  gm.coinObj = cash->ref();
}

}  // namespace lb::content
