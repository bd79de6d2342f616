// ThemePopUp: the catalogue popup (Themes). Three tabs (lane themes, balls, pins), each a scrolling
// grid of the items whose thumbnails exist, and an action panel under the grid for the item
// tapped last: hidden when that item is in use, "apply" when it is owned, "buy" with its price and
// a watch-video unlock when it is locked. CheckThemeViewportSize keeps the grid's bottom edge above
// the panel. The lane scenes dress themselves with the items in use when they load.
//
// Rules:
// - Created: the tapped indices start at the items in use and the theme tab shows. Enabled, the
//   native ad hides; disabled, it shows again.
// - A tab shows its grid only, makes a cell per thumbnail (cells are made once and reused), and
//   selects the item in use, which hides the panel; then the grid's bottom edge follows the panel.
// - The price (GetPrice) is the active tab's, from the number of items of that kind owned
//   (game/menus/catalogue_prices.h).
// - Buy: with less cash than the price, the toast "Not Enough Cash!" and nothing changes; otherwise
//   the price is paid and Purchase grants the item. Apply: the selected item goes in use.
// - Purchase (after payment, or when a "ThemeOnAd" video has paid out): the item is owned and in
//   use at once, the owned lists are written to the settings store at once, and the toast says
//   "Theme Added Successfully!", "Ball Added Successfully!" or "Pin Added Successfully!".
// - Trace: {"ev":"purchase","kind":"theme"|"ball"|"pin","index":n,"price":p,"by":"cash"|"video"}
//   (p is the price shown, paid only when bought with cash) and {"ev":"apply","kind":...,
//   "index":n}.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/object/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/owned_items.h"
#include "game/lane/singleton_component.h"

namespace lb {

class ThemePopUp : public SingletonComponent<ThemePopUp> {
 public:
  static constexpr float ViewportBottomWithPanel = 550.0f;
  static constexpr float ViewportBottomWithoutPanel = 150.0f;

  ui::Sprite onSp;                                          // the selected tab's picture
  ui::Sprite offSp;                                         // the other tabs'
  std::array<Ref<ui::Image>, data::kItemKindCount> btnImg;  // theme, ball, pin
  std::array<Ref<ui::Text>, data::kItemKindCount> btnTxt;
  Ref<ui::Text> priceTxt;
  ObjectRef btnParent;  // the action panel
  ObjectRef buyTxt;     // the action button's buy caption (active: buy mode)
  ObjectRef applyTxt;   // its apply caption (active: apply mode)
  ObjectRef adBtn;      // the watch-video unlock
  ObjectRef themeScroll, ballScroll, pinScroll;
  std::string themeItem, ballItem, pinItem;  // the cell templates
  ObjectRef themeParent, ballParent, pinParent;

  void Theme_Btn_Click();
  void Ball_Btn_Click();
  void Pin_Btn_Click();
  void OnThemeClick(int clickIndex);
  void OnBallClick(int clickIndex);
  void OnPinClick(int clickIndex);
  void Buy_Btn_Click();
  void Ad_Btn_Click();
  void Purchase();
  int32_t GetPrice() const;
  void SetViewportSize(bool isEnable);
  void SetBtn(int index);
  void Back_Btn_Click();

  // The tab shown now (the kind whose grid is active).
  data::ItemKind ActiveKind() const;
  // The index last tapped on a tab.
  int32_t Selected(data::ItemKind kind) const;

 protected:
  void OnCreated() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowTab(data::ItemKind kind);
  void SelectItem(data::ItemKind kind, int32_t index);
  void RefreshCells(data::ItemKind kind);
  const ObjectRef& Scroll(data::ItemKind kind) const;
  const ObjectRef& Content(data::ItemKind kind) const;
  const std::string& CellTemplate(data::ItemKind kind) const;

  int32_t _currentTheme = 0;
  int32_t _currentBall = 0;
  int32_t _currentPin = 0;
  bool paid_with_cash_ = false;  // set by Buy_Btn_Click for the Purchase it runs
};

// CheckThemeViewportSize: on the catalogue's action panel; when the panel is shown the grid's
// bottom edge moves up above it, when it is hidden the edge moves back down.
class CheckThemeViewportSize : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lb
