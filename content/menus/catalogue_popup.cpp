// MainCanvas/Popups/Themes: the catalogue. Three tabs at the top (Tabs/Themes, Tabs/Balls,
// Tabs/Pins), the active tab's grid of cells (ThemeScroll, BallScroll or PinScroll, each cell
// Content/<index>), the action panel (Actions: the action button Action with its BUY and APPLY
// captions, and the video unlock Video) and the back button (Back).
#include <string>

#include "content/menus/dialog_art.h"
#include "content/menus/dialog_parts.h"
#include "content/menus/menu_templates.h"
#include "content/menus/popup_frame.h"
#include "content/ui_kit/ui_kit.h"
#include "content/ui_kit/ui_kit_art.h"
#include "engine/object/world.h"
#include "engine/ui/layout_group.h"
#include "game/audio/button_sound.h"
#include "game/data/navigation_types.h"
#include "game/menus/catalogue_item_controller.h"
#include "game/menus/theme_pop_up.h"

namespace lb::content {
namespace {

using namespace kit;

// These names join two places: RegisterCataloguePopup registers the cell builders under them, and
// BuildCataloguePopup gives them to the popup as its item templates. Both must use the same
// constants.
constexpr const char* kThemeCell = "ThemeCell";
constexpr const char* kBallCell = "BallCell";
constexpr const char* kPinCell = "PinCell";
constexpr Vec2 kPanelSize{1000, 1720};
constexpr float kCellSize = 270.0f;
// The tabs start 175 below the panel's top and are 120 high, so they end at 295 and the grids
// begin 15 lower.
constexpr float kGridTop = 310.0f;  // below the title and the tabs

// A cell: a tile with the item's picture, the gold outline and the check mark.
template <class Cell>
GameObject* BuildCell(World& w, GameObject* parent, Ref<ui::Image> Cell::*icon) {
  ui::Button& tile = ui::CreateButton(w, "Cell", parent, {kCellSize, kCellSize});
  tile.gameObject().AddComponent<audio::ButtonSound>();
  if (auto* image = tile.gameObject().GetComponent<ui::Image>()) {
    image->SetColour(palette::kNightSoft);
    // Without kit art the tile stays a plain coloured rectangle.
    if (!KitArt().panel.IsNone()) {
      image->SetSprite(KitArt().panel);
      image->SetType(ui::Image::Type::kSliced);
    }
  }
  GameObject* o = &tile.gameObject();
  // 270 - 44 = 226, which leaves a border of 22 on each side of the picture.
  ui::Image& picture = ui::CreateImage(w, "Icon", o, {kCellSize - 44.0f, kCellSize - 44.0f});
  picture.SetPreserveAspect(true);
  picture.SetRaycastTarget(false);
  auto* cell = o->AddComponent<Cell>();
  // Each controller type has its own name for the picture field, so the caller passes a pointer to
  // that member and one builder serves all three kinds. Cell must also derive from
  // CatalogueItemController, whose fields and click handler are used below.
  cell->*icon = Ref<ui::Image>(&picture);
  cell->outLine = OutlineFrame(w, o)->ref();
  cell->checkMark = CheckMarkBadge(w, o, 72.0f, {1.0f, 1.0f}, {-10.0f, -10.0f})->ref();
  BindClick<CatalogueItemController>(tile, *cell, &CatalogueItemController::Btn_Click);
  return o;
}

// A tab's grid: a clipped scroll view between the tabs and the panel's lower part.
ui::ScrollRect& BuildGrid(World& w, GameObject* panel, const char* name) {
  ui::ScrollRect& scroll = ui::CreateScrollView(w, name, panel, {920, 800});
  ui::RectTransform& rect = ui::RectOf(scroll.gameObject());
  // Once the rectangle is stretched, the offsets act as insets from the panel's edges, so the 920
  // by 800 given at creation is only a starting size. The insets must therefore be set after this
  // call.
  rect.Stretch();
  rect.SetOffsetMax({-40.0f, -kGridTop});
  rect.SetOffsetMin({40.0f, ThemePopUp::ViewportBottomWithoutPanel});
  GameObject& content = scroll.content()->gameObject();
  auto* grid = content.AddComponent<ui::GridLayoutGroup>();
  // Three columns need 3 * 270 + 2 * 24 = 858, which fits the 920 left between the side insets of
  // a 1000 wide panel. A larger cell or gap has to stay within that.
  grid->SetCellSize({kCellSize, kCellSize});
  grid->SetSpacing({24.0f, 24.0f});
  grid->SetConstraint(ui::GridLayoutGroup::Constraint::kFixedColumnCount, 3);
  grid->SetChildAlignment(ui::TextAnchor::kUpperCenter);
  grid->SetPadding({0.0f, 0.0f, 12.0f, 12.0f});
  // The content's height follows its rows, which gives the view something to scroll. Ten cells
  // make four rows, 4 * 270 + 3 * 24 = 1152 before padding.
  content.AddComponent<ui::ContentSizeFitter>()->SetVerticalFit(
      ui::ContentSizeFitter::FitMode::kPreferredSize);
  return scroll;
}

ui::Button& BuildTab(World& w, GameObject* tabs, const char* name, const char* label, float x) {
  ui::Button& tab = ui::CreateButton(w, name, tabs, {290, 120}, label);
  tab.gameObject().AddComponent<audio::ButtonSound>();
  ui::RectOf(tab.gameObject()).SetAnchoredPosition({x, 0.0f});
  if (auto* image = tab.gameObject().GetComponent<ui::Image>()) {
    image->SetType(ui::Image::Type::kSliced);
    // White leaves the tab picture's own colours untouched; the orange tint is for when there is
    // no picture.
    image->SetColour(DialogPictures().tabOn.IsNone() ? palette::kOrange : palette::kWhite);
  }
  if (GameObject* text = tab.gameObject().Find("Text")) {
    if (auto* t = text->GetComponent<ui::Text>()) {
      t->SetFontSize(46);
      t->SetBold(true);
    }
  }
  return tab;
}

// The action panel: the buy/apply button and the video unlock.
void BuildActions(World& w, GameObject* panel, ThemePopUp& popup) {
  ui::Image& actions = Panel(w, "Actions", panel, {920, 360}, palette::kNightSoft);
  AnchorAt(actions.rectTransform(), {0.5f, 0.0f}, {0.0f, 165.0f});
  GameObject* box = &actions.gameObject();
  box->AddComponent<CheckThemeViewportSize>();

  // The button's own caption is empty because the Buy group and the Apply text are separate
  // children laid over it. Both go to the popup, and the single click handler serves whichever
  // caption is showing.
  ui::Button& action = KitButton(w, "Action", box, {620, 150}, "", palette::kOrange, 60);
  AnchorAt(ui::RectOf(action.gameObject()), {0.5f, 1.0f}, {0.0f, -30.0f});
  // An empty rectangle groups the caption, coin and price, so the popup can handle them as one
  // object through buyTxt. Across the button they span -260 to -40, -28 to 48 and 50 to 270, so a
  // wider caption or price would run into the coin.
  GameObject* buy = &ui::CreateRect(w, "Buy", &action.gameObject(), {620, 150}).gameObject();
  Label(w, "Caption", buy, {220, 100}, "BUY", 60).rectTransform().SetAnchoredPosition({-150, 0});
  ui::Image& coin = ui::CreateImage(w, "Coin", buy, {76, 76}, palette::kGold);
  if (!KitArt().coin.IsNone()) {
    coin.SetSprite(KitArt().coin);
    coin.SetColour(palette::kWhite);
  }
  coin.SetRaycastTarget(false);
  coin.rectTransform().SetAnchoredPosition({10.0f, 0.0f});
  ui::Text& price = Label(w, "Price", buy, {220, 100}, "", 60, palette::kGold);
  price.rectTransform().SetAnchoredPosition({160.0f, 0.0f});
  ui::Text& apply = Label(w, "Apply", &action.gameObject(), {560, 100}, "APPLY", 64);
  BindClick(action, popup, &ThemePopUp::Buy_Btn_Click);

  ui::Button& video =
      KitButton(w, "Video", box, {620, 120}, "FREE WITH VIDEO", palette::kGreen, 46);
  // The action button takes 30 to 180 from the top of the 360 high box and this one 210 to 330,
  // leaving a gap of 30 between them.
  AnchorAt(ui::RectOf(video.gameObject()), {0.5f, 0.0f}, {0.0f, 30.0f});
  BindClick(video, popup, &ThemePopUp::Ad_Btn_Click);

  popup.btnParent = box->ref();
  popup.buyTxt = buy->ref();
  popup.applyTxt = apply.gameObject().ref();
  popup.priceTxt = &price;
  popup.adBtn = video.gameObject().ref();
}

GameObject* BuildCataloguePopup(World& w, GameObject* parent) {
  const PopupFrame frame = MakePopupFrame(
      w, parent, std::string(data::PopupName(data::Popup::Themes)), kPanelSize, "CATALOGUE");
  GameObject* panel = frame.panel;
  // The popup's own component first: it fills the grids when it wakes, after every part below is
  // in place.
  auto* popup = frame.root->AddComponent<ThemePopUp>();
  popup->onSp = DialogPictures().tabOn;
  popup->offSp = DialogPictures().tabOff;

  GameObject* tabs = &ui::CreateRect(w, "Tabs", panel, {920, 120}).gameObject();
  AnchorAt(ui::RectOf(*tabs), {0.5f, 1.0f}, {0.0f, -175.0f});
  struct Tab {
    const char* name;
    const char* label;
    void (ThemePopUp::*show)();
  };
  // A row's position is also its index in the popup's btnImg and btnTxt, so the order must match
  // the one ThemePopUp uses. A new item kind without a row here would leave a null name, label and
  // handler.
  const Tab kTabs[data::kItemKindCount] = {{"Themes", "THEMES", &ThemePopUp::Theme_Btn_Click},
                                           {"Balls", "BALLS", &ThemePopUp::Ball_Btn_Click},
                                           {"Pins", "PINS", &ThemePopUp::Pin_Btn_Click}};
  for (int i = 0; i < data::kItemKindCount; ++i) {
    // i - 1 puts the tabs at -310, 0 and 310, centred only while there are three. Each is 290
    // wide, so the gaps are 20 and the row takes 910 of the 920 available.
    ui::Button& tab = BuildTab(w, tabs, kTabs[i].name, kTabs[i].label, (i - 1) * 310.0f);
    BindClick(tab, *popup, kTabs[i].show);
    popup->btnImg[static_cast<size_t>(i)] = tab.gameObject().GetComponent<ui::Image>();
    if (GameObject* text = tab.gameObject().Find("Text"))
      popup->btnTxt[static_cast<size_t>(i)] = text->GetComponent<ui::Text>();
  }

  // All three grids fill the same rectangle, one over another. The popup receives each scroll
  // view, and separately its content object, which is the parent for that kind's cells.
  ui::ScrollRect& themes = BuildGrid(w, panel, "ThemeScroll");
  ui::ScrollRect& balls = BuildGrid(w, panel, "BallScroll");
  ui::ScrollRect& pins = BuildGrid(w, panel, "PinScroll");
  popup->themeScroll = themes.gameObject().ref();
  popup->ballScroll = balls.gameObject().ref();
  popup->pinScroll = pins.gameObject().ref();
  const auto content_of = [](const ui::ScrollRect& scroll) {
    const ui::RectTransform* content = scroll.content();
    return content != nullptr ? content->gameObject().ref() : ObjectRef();
  };
  popup->themeParent = content_of(themes);
  popup->ballParent = content_of(balls);
  popup->pinParent = content_of(pins);
  // The popup gets template names rather than built cells, so the grids are still empty when this
  // function has wired them up.
  popup->themeItem = kThemeCell;
  popup->ballItem = kBallCell;
  popup->pinItem = kPinCell;

  BuildActions(w, panel, *popup);

  ui::Button& back = KitButton(w, "Back", panel, {360, 120}, "BACK", palette::kRed, 52);
  AnchorAt(ui::RectOf(back.gameObject()), {0.5f, 0.0f}, {0.0f, 20.0f});
  BindClick(back, *popup, &ThemePopUp::Back_Btn_Click);
  return frame.root;
}

}  // namespace

void RegisterCataloguePopup(World& w) {
  // A template builder receives just the world and the parent, so each lambda supplies the
  // controller type and picture field that BuildCell needs as well.
  w.RegisterTemplate(kThemeCell, [](World& world, GameObject* parent) {
    return BuildCell<ThemeItemController>(world, parent, &ThemeItemController::themeIcn);
  });
  w.RegisterTemplate(kBallCell, [](World& world, GameObject* parent) {
    return BuildCell<BallItemController>(world, parent, &BallItemController::ballIcn);
  });
  w.RegisterTemplate(kPinCell, [](World& world, GameObject* parent) {
    return BuildCell<PinItemController>(world, parent, &PinItemController::pinIcn);
  });
  // The same PopupName value names the root object in BuildCataloguePopup, so the template and the
  // popup it builds share one name.
  w.RegisterTemplate(std::string(data::PopupName(data::Popup::Themes)), BuildCataloguePopup);
}

}  // namespace lb::content
