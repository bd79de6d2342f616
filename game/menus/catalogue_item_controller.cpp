/*
 * Keeps one grid cell in step with the item in use and passes taps on to the catalogue popup.
 * SetThis must run first, because it stores the index that Refresh and Btn_Click rely on. After
 * that the outline follows taps, while the check mark follows the item in use.
 */
#include "game/menus/catalogue_item_controller.h"

#include <string>

#include "engine/object/game_object.h"
#include "game/lane/game_play_manager.h"
#include "game/menus/theme_pop_up.h"

namespace lb {

void CatalogueItemController::SetThis() {
  _index = gameObject().GetSiblingIndex();
  gameObject().SetName(std::to_string(_index));
  if (ui::Image* icon = Icon().get()) {
    // With no thumbnail for this index the icon keeps the sprite it already has.
    if (const ui::Sprite* thumb =
            data::GeneralDataManager::FindThumb(data::ItemThumbs(kind_), _index)) {
      icon->SetSprite(*thumb);
    }
  }
  const bool in_use = _index == data::ItemInUse(kind_);
  GamePlayManager::EnableDisableObj(outLine, in_use);
  GamePlayManager::EnableDisableObj(checkMark, in_use);
}

void CatalogueItemController::Refresh() {
  GamePlayManager::EnableDisableObj(checkMark, _index == data::ItemInUse(kind_));
}

void CatalogueItemController::Btn_Click() {
  if (const GameObject* grid = gameObject().parent()) {
    for (GameObject* sibling : grid->children()) {
      auto* cell = sibling->GetComponent<CatalogueItemController>();
      // The kind test leaves the outlines of other kinds untouched should they share a parent.
      if (cell != nullptr && cell->kind_ == kind_)
        GamePlayManager::EnableDisableObj(cell->outLine, cell == this);
    }
  }
  ThemePopUp* popup = ThemePopUp::Inst();
  if (popup == nullptr) return;
  switch (kind_) {
    case data::ItemKind::kTheme:
      popup->OnThemeClick(_index);
      break;
    case data::ItemKind::kBall:
      popup->OnBallClick(_index);
      break;
    case data::ItemKind::kPin:
      popup->OnPinClick(_index);
      break;
  }
}

}  // namespace lb
