/*
 * Runs the catalogue popup, keeping much of its state in the scene: the active scroll tells which
 * tab is shown, and the active apply caption tells whether the action button applies or buys.
 * ShowTab switches the grid, fills its cells and selects the item in use; SelectItem sets up the
 * panel for a tapped item; Buy_Btn_Click then applies it, or pays and calls Purchase. The scroll
 * must be switched before anything that relies on ActiveKind, such as GetPrice or SetViewportSize.
 */
#include "game/menus/theme_pop_up.h"

#include <string>

#include "engine/core/trace.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ads_manager.h"
#include "game/lane/game_play_manager.h"
#include "game/match/game_manager.h"
#include "game/menus/catalogue_item_controller.h"
#include "game/menus/catalogue_prices.h"

namespace lb {
namespace {

using data::GeneralDataManager;
using data::ItemKind;

constexpr Vec4 kSelectedLabel{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec4 kOtherLabel{0.0f, 0.0f, 0.0f, 0.4f};

bool IsActive(const ObjectRef& object) {
  const GameObject* o = object.get();
  return o != nullptr && o->activeSelf();
}

const char* AddedToast(ItemKind kind) {
  switch (kind) {
    case ItemKind::kBall:
      return "Ball Added Successfully!";
    case ItemKind::kPin:
      return "Pin Added Successfully!";
    case ItemKind::kTheme:
      break;
  }
  return "Theme Added Successfully!";
}

void Toast(std::string_view text) {
  if (GameManager* gm = GameManager::Instance()) gm->MakeToast(text);
}

}  // namespace

void ThemePopUp::OnCreated() {
  Register();
  // Opening the theme tab below sets only the theme index again; the ball and pin indices would
  // otherwise stay 0 until their tabs are opened.
  _currentTheme = data::ItemInUse(ItemKind::kTheme);
  _currentBall = data::ItemInUse(ItemKind::kBall);
  _currentPin = data::ItemInUse(ItemKind::kPin);
  Theme_Btn_Click();
}

void ThemePopUp::OnEnable() {
  if (AdsManager* ads = AdsManager::Inst()) ads->DisableNativeAd();
}

void ThemePopUp::OnDisable() {
  if (AdsManager* ads = AdsManager::Inst()) ads->EnableNativeAd();
}

// ---- Tabs ----

const ObjectRef& ThemePopUp::Scroll(ItemKind kind) const {
  return kind == ItemKind::kBall ? ballScroll : kind == ItemKind::kPin ? pinScroll : themeScroll;
}
const ObjectRef& ThemePopUp::Content(ItemKind kind) const {
  return kind == ItemKind::kBall ? ballParent : kind == ItemKind::kPin ? pinParent : themeParent;
}
const std::string& ThemePopUp::CellTemplate(ItemKind kind) const {
  return kind == ItemKind::kBall ? ballItem : kind == ItemKind::kPin ? pinItem : themeItem;
}

// Reads the tab from the scene; when neither the ball nor the pin grid is active, the answer is
// the theme tab.
ItemKind ThemePopUp::ActiveKind() const {
  if (IsActive(ballScroll)) return ItemKind::kBall;
  if (IsActive(pinScroll)) return ItemKind::kPin;
  return ItemKind::kTheme;
}

int32_t ThemePopUp::Selected(ItemKind kind) const {
  return kind == ItemKind::kBall  ? _currentBall
         : kind == ItemKind::kPin ? _currentPin
                                  : _currentTheme;
}

void ThemePopUp::Theme_Btn_Click() {
  ShowTab(ItemKind::kTheme);
}
void ThemePopUp::Ball_Btn_Click() {
  ShowTab(ItemKind::kBall);
}
void ThemePopUp::Pin_Btn_Click() {
  ShowTab(ItemKind::kPin);
}

void ThemePopUp::ShowTab(ItemKind kind) {
  // The kind's numeric value indexes `btnImg` and `btnTxt`, so the enum must keep their order:
  // theme, ball, pin.
  SetBtn(static_cast<int>(kind));
  // Done first because SelectItem and SetViewportSize, called further down, find the tab through
  // ActiveKind.
  for (const ItemKind k : data::kItemKinds) GamePlayManager::EnableDisableObj(Scroll(k), k == kind);
  GameObject* content = Content(kind).get();
  const std::string& cell_template = CellTemplate(kind);
  const auto count = static_cast<int>(data::ItemThumbs(kind).size());
  if (content != nullptr) {
    World& world = World::Current();
    for (int i = 0; i < count; ++i) {
      // Child i stands for item i. With 8 thumbnails and 5 existing children, the loop reuses 5
      // cells and makes 3, and a second opening makes none.
      GameObject* cell = content->GetChild(i);
      if (cell == nullptr) {
        // Without the template no further cell can be made; leaving the loop still lets the tab
        // finish opening.
        if (!world.HasTemplate(cell_template)) break;
        cell = world.Instantiate(cell_template, content);
      }
      if (cell == nullptr) break;
      if (auto* controller = cell->GetComponent<CatalogueItemController>()) controller->SetThis();
    }
  }
  SelectItem(kind, data::ItemInUse(kind));
  // Needed for each newly shown grid, because SetViewportSize moves only the active tab's edge and
  // a change made on another tab does not carry over.
  SetViewportSize(IsActive(btnParent));
}

void ThemePopUp::SetBtn(int index) {
  for (int i = 0; i < data::kItemKindCount; ++i) {
    const bool on = i == index;
    if (ui::Image* image = btnImg[static_cast<size_t>(i)].get())
      image->SetSprite(on ? onSp : offSp);
    if (ui::Text* label = btnTxt[static_cast<size_t>(i)].get())
      label->SetColour(on ? kSelectedLabel : kOtherLabel);
  }
}

void ThemePopUp::SetViewportSize(bool isEnable) {
  GameObject* grid = Scroll(ActiveKind()).get();
  if (grid == nullptr) return;
  ui::RectTransform& rect = ui::RectOf(*grid);
  const float bottom = isEnable ? ViewportBottomWithPanel : ViewportBottomWithoutPanel;
  // Only the bottom offset is replaced; the left one is written back unchanged.
  rect.SetOffsetMin({rect.offsetMin().x, bottom});
}

// ---- Selecting, buying, applying ----

void ThemePopUp::OnThemeClick(int clickIndex) {
  SelectItem(ItemKind::kTheme, clickIndex);
}
void ThemePopUp::OnBallClick(int clickIndex) {
  SelectItem(ItemKind::kBall, clickIndex);
}
void ThemePopUp::OnPinClick(int clickIndex) {
  SelectItem(ItemKind::kPin, clickIndex);
}

// Records the tapped index, which Purchase and the apply step later read through Selected, then
// sets the panel to match.
void ThemePopUp::SelectItem(ItemKind kind, int32_t index) {
  (kind == ItemKind::kBall  ? _currentBall
   : kind == ItemKind::kPin ? _currentPin
                            : _currentTheme) = index;
  const bool in_use = index == data::ItemInUse(kind);
  GamePlayManager::EnableDisableObj(btnParent, !in_use);
  // The panel is hidden now, so its captions can wait for the next selection that shows it.
  if (in_use) return;
  const bool owned = data::OwnsItem(kind, index);
  GamePlayManager::EnableDisableObj(adBtn, !owned);
  // Buy_Btn_Click takes its mode from this caption, so it must change together with the buy
  // caption.
  GamePlayManager::EnableDisableObj(applyTxt, owned);
  GamePlayManager::EnableDisableObj(buyTxt, !owned);
  if (!owned) {
    // GetPrice works from the active tab rather than `kind`, so the item selected has to belong to
    // the tab on show.
    if (ui::Text* price = priceTxt.get()) price->SetText(std::to_string(GetPrice()));
  }
}

int32_t ThemePopUp::GetPrice() const {
  const ItemKind kind = ActiveKind();
  // The price depends on how many items of the kind are owned, not on which one is selected, so
  // all locked items of a tab cost the same at a given moment.
  return CataloguePrice(kind, data::OwnedItems(kind).size());
}

void ThemePopUp::Buy_Btn_Click() {
  const ItemKind kind = ActiveKind();
  if (!IsActive(applyTxt)) {
    const int32_t price = GetPrice();
    // Cash equal to the price is enough: 300 against a price of 300 buys the item and leaves 0.
    if (GeneralDataManager::Cash() < price) {
      Toast("Not Enough Cash!");
      return;
    }
    GeneralDataManager::UpdateCash(-price);
    // Set before Purchase, which consumes it to tell a cash purchase from a video one.
    paid_with_cash_ = true;
    Purchase();
    return;
  }
  GamePlayManager::EnableDisableObj(btnParent, false);
  const int32_t index = Selected(kind);
  data::SetItemInUse(kind, index);
  // Runs after the item goes in use, so that the cells' change handlers find the new choice.
  RefreshCells(kind);
  Trace::Emit("apply", Json{{"kind", std::string(data::ItemKindName(kind))}, {"index", index}});
}

void ThemePopUp::Ad_Btn_Click() {
  if (AdsManager* ads = AdsManager::Inst()) ads->RequestAndLoadRewardedAd("ThemeOnAd");
}

void ThemePopUp::Purchase() {
  const ItemKind kind = ActiveKind();
  const int32_t index = Selected(kind);
  // Read before AddOwnedItem raises the owned count; read afterwards, the trace could carry the
  // next item's price.
  const int32_t price = GetPrice();
  const bool by_cash = paid_with_cash_;
  // Cleared at once, so a later video unlock is not traced as paid with cash.
  paid_with_cash_ = false;
  GamePlayManager::EnableDisableObj(btnParent, false);
  data::SetItemInUse(kind, index);
  data::AddOwnedItem(kind, index);
  RefreshCells(kind);
  Trace::Emit("purchase", Json{{"kind", std::string(data::ItemKindName(kind))},
                               {"index", index},
                               {"price", price},
                               {"by", by_cash ? "cash" : "video"}});
  Toast(AddedToast(kind));
}

void ThemePopUp::RefreshCells(ItemKind kind) {
  const GameObject* content = Content(kind).get();
  if (content == nullptr) return;
  // Tries all three controller types on each cell, so one loop serves every tab and absent types
  // are skipped.
  for (GameObject* child : content->children()) {
    if (auto* theme = child->GetComponent<ThemeItemController>()) theme->OnThemeChange();
    if (auto* ball = child->GetComponent<BallItemController>()) ball->OnBallChange();
    if (auto* pin = child->GetComponent<PinItemController>()) pin->OnPinChange();
  }
}

void ThemePopUp::Back_Btn_Click() {
  if (GameManager* gm = GameManager::Instance()) gm->Hide_Popup();
}

// ---- The grid's bottom edge ----

void CheckThemeViewportSize::OnEnable() {
  // SelectItem only shows or hides the panel; this event is what moves the grid's edge after a
  // tap.
  if (ThemePopUp* popup = gameObject().GetComponentInParent<ThemePopUp>())
    popup->SetViewportSize(true);
}

void CheckThemeViewportSize::OnDisable() {
  if (ThemePopUp* popup = gameObject().GetComponentInParent<ThemePopUp>())
    popup->SetViewportSize(false);
}

}  // namespace lb
