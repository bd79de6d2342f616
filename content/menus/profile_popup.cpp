// MainCanvas/Popups/ProfilePopUp: the profile. The large avatar with its edit button (Edit), the
// name field (Name), Save and Close; the avatar chooser (Avatars) lies over the panel while it is
// open: a grid of avatars (Avatars/Grid/Content/Item_<n>) and its close button (Avatars/Done).
#include <string>

#include "content/menus/dialog_parts.h"
#include "content/menus/menu_templates.h"
#include "content/menus/popup_frame.h"
#include "content/ui_kit/ui_kit.h"
#include "content/ui_kit/ui_kit_art.h"
#include "engine/object/world.h"
#include "engine/ui/layout_group.h"
#include "game/audio/button_sound.h"
#include "game/data/navigation_types.h"
#include "game/menus/player_name_rules.h"
#include "game/menus/profile_pop_up.h"

namespace lb::content {
namespace {

using namespace kit;

// The chooser instantiates its cell by this name, so it must match the name registered at the end
// of the file.
constexpr const char* kAvatarCell = "AvatarCell";
constexpr Vec2 kPanelSize{960, 1300};
constexpr float kCellSize = 190.0f;

// One avatar cell: the button's own image is the dark disc behind, and the picture on top is 24
// units smaller, 166 against 190, which leaves a rim of 12 all round. The picture ignores presses,
// so the tile takes them.
GameObject* BuildAvatarCell(World& w, GameObject* parent) {
  ui::Button& tile = ui::CreateButton(w, "Item", parent, {kCellSize, kCellSize});
  tile.gameObject().AddComponent<audio::ButtonSound>();
  GameObject* o = &tile.gameObject();
  if (auto* image = o->GetComponent<ui::Image>()) {
    image->SetColour(palette::kNightDeep);
    if (!KitArt().knob.IsNone()) image->SetSprite(KitArt().knob);
  }
  ui::Image& picture = ui::CreateImage(w, "Avatar", o, {kCellSize - 24.0f, kCellSize - 24.0f});
  picture.SetPreserveAspect(true);
  picture.SetRaycastTarget(false);
  auto* cell = o->AddComponent<ProfileScrollItem>();
  cell->profileImg = &picture;
  // Pinned to the cell's lower right corner and moved 4 units inwards.
  cell->checkMark = CheckMarkBadge(w, o, 64.0f, {1.0f, 0.0f}, {-4.0f, 4.0f})->ref();
  BindClick(tile, *cell, &ProfileScrollItem::OnAvtar_Btn_Click);
  return o;
}

// The chooser: over the whole panel, hidden until the edit button opens it.
GameObject* BuildChooser(World& w, GameObject* panel, ProfilePopUp& popup) {
  // Opaque, so nothing of the profile shows through while it is open.
  Vec4 colour = palette::kPanel;
  colour.a = 1.0f;
  ui::Image& chooser = Panel(w, "Avatars", panel, {kPanelSize.x, kPanelSize.y}, colour);
  chooser.rectTransform().Stretch();
  GameObject* o = &chooser.gameObject();
  // Placed from the panel's centre: 1300 / 2 - 90 puts the title 560 units above it.
  Label(w, "Title", o, {880, 100}, "CHOOSE AVATAR", 64, palette::kGold)
      .rectTransform()
      .SetAnchoredPosition({0.0f, kPanelSize.y * 0.5f - 90.0f});
  ui::ScrollRect& grid = ui::CreateScrollView(w, "Grid", o, {860, 900});
  ui::RectTransform& rect = ui::RectOf(grid.gameObject());
  rect.Stretch();
  // The insets replace the size given at creation. They leave 860 x 950 of the 960 x 1300 panel:
  // 170 at the top for the title and 180 at the bottom, where the Done button reaches up to 40 +
  // 120 = 160.
  rect.SetOffsetMax({-50.0f, -170.0f});
  rect.SetOffsetMin({50.0f, 180.0f});
  GameObject* content = &grid.content()->gameObject();
  auto* layout = content->AddComponent<ui::GridLayoutGroup>();
  layout->SetCellSize({kCellSize, kCellSize});
  layout->SetSpacing({20.0f, 20.0f});
  // Four columns need 4 x 190 + 3 x 20 = 820 units, which fits the grid's width of 860. Larger
  // cells or wider gaps have to stay within that.
  layout->SetConstraint(ui::GridLayoutGroup::Constraint::kFixedColumnCount, 4);
  layout->SetChildAlignment(ui::TextAnchor::kUpperCenter);
  layout->SetPadding({0.0f, 0.0f, 10.0f, 10.0f});
  // Lets the content's height follow the number of rows, so the view can scroll to avatars that do
  // not fit.
  content->AddComponent<ui::ContentSizeFitter>()->SetVerticalFit(
      ui::ContentSizeFitter::FitMode::kPreferredSize);
  // One cell is made inside the grid and handed to the popup as scrollItem, together with its
  // parent. If no cell could be made, scrollItem stays unset.
  GameObject* first = w.Instantiate(kAvatarCell, content);

  ui::Button& done = KitButton(w, "Done", o, {360, 120}, "DONE", palette::kOrange, 52);
  AnchorAt(ui::RectOf(done.gameObject()), {0.5f, 0.0f}, {0.0f, 40.0f});
  BindClick(done, popup, &ProfilePopUp::CloseAvtarSelection_Btn_Click);

  popup.avtarPopup = o->ref();
  popup.scrollItemParent = content->ref();
  if (first != nullptr) popup.scrollItem = first->ref();
  // Hidden only after its parts are made and wired; the popup keeps a reference to it in
  // avtarPopup.
  o->SetActive(false);
  return o;
}

// Builds the popup from the shared frame. Widgets are added from back to front, so the avatar lies
// over its ring and the chooser, built last, covers everything else on the panel.
GameObject* BuildProfilePopup(World& w, GameObject* parent) {
  const PopupFrame frame = MakePopupFrame(
      w, parent, std::string(data::PopupName(data::Popup::ProfilePopUp)), kPanelSize, "PROFILE");
  GameObject* panel = frame.panel;
  auto* popup = frame.root->AddComponent<ProfilePopUp>();

  ui::Image& ring = ui::CreateImage(w, "Ring", panel, {340, 340}, palette::kGold);
  if (!KitArt().knob.IsNone()) ring.SetSprite(KitArt().knob);
  ring.SetRaycastTarget(false);
  // The ring and the avatar share this centre; 340 against 310 leaves a gold rim of 15 units.
  ring.rectTransform().SetAnchoredPosition({0.0f, 280.0f});
  ui::Image& avatar = ui::CreateImage(w, "Avatar", panel, {310, 310});
  avatar.SetPreserveAspect(true);
  avatar.SetRaycastTarget(false);
  avatar.rectTransform().SetAnchoredPosition({0.0f, 280.0f});
  ui::Button& edit = KitButton(w, "Edit", panel, {200, 120}, "EDIT", palette::kBlue, 44);
  ui::RectOf(edit.gameObject()).SetAnchoredPosition({230.0f, 160.0f});
  BindClick(edit, *popup, &ProfilePopUp::ProfileEdit_Btn_Click);

  Label(w, "NameCaption", panel, {760, 70}, "YOUR NAME", 40, {0.75f, 0.8f, 1.0f, 1.0f})
      .rectTransform()
      .SetAnchoredPosition({0.0f, 20.0f});
  ui::InputField& field = ui::CreateInputField(w, "Name", panel, {760, 130}, "Your name");
  ui::RectOf(field.gameObject()).SetAnchoredPosition({0.0f, -80.0f});
  if (auto* box = field.gameObject().GetComponent<ui::Image>()) {
    box->SetColour({0.93f, 0.95f, 1.0f, 1.0f});
    if (!KitArt().panel.IsNone()) {
      box->SetSprite(KitArt().panel);
      // Sliced drawing keeps the panel picture's corners in shape when it is stretched to the
      // wide, low box.
      box->SetType(ui::Image::Type::kSliced);
    }
  }
  // The typed text and the placeholder get the same look, so nothing jumps when typing starts. The
  // cast gives null when the placeholder is not a Text, and the loop skips it.
  for (ui::Text* text : {field.textComponent(), dynamic_cast<ui::Text*>(field.placeholder())}) {
    if (text == nullptr) continue;
    text->SetFontSize(56);
    text->SetAlignment(ui::TextAnchor::kMiddleCenter);
  }
  // The limit comes from the player name rules, so the field and those rules share one number.
  field.SetCharacterLimit(PlayerNameLimit);
  // The listener holds a Ref instead of the raw pointer and checks it on each call, so an edit
  // that ends after the popup is gone does nothing.
  const Ref<ProfilePopUp> ref(popup);
  field.onEndEdit().AddListener([ref](const std::string& typed) {
    if (ProfilePopUp* p = ref.get()) p->OnEndEdit(typed);
  });

  ui::Button& save = KitButton(w, "Save", panel, {360, 140}, "SAVE", palette::kOrange, 56);
  // Save and Close sit 200 units either side of the centre. At 360 wide they span -380 to -20 and
  // 20 to 380, which leaves a gap of 40.
  AnchorAt(ui::RectOf(save.gameObject()), {0.5f, 0.0f}, {-200.0f, 50.0f});
  BindClick(save, *popup, &ProfilePopUp::Save_Btn_Click);
  ui::Button& close = KitButton(w, "Close", panel, {360, 140}, "CLOSE", palette::kRed, 56);
  AnchorAt(ui::RectOf(close.gameObject()), {0.5f, 0.0f}, {200.0f, 50.0f});
  BindClick(close, *popup, &ProfilePopUp::Close_Btn_Click);

  popup->profileImg = &avatar;
  popup->inputBaseTxt = &field;
  popup->inputTxt = field.textComponent();
  BuildChooser(w, panel, *popup);
  return frame.root;
}

}  // namespace

void RegisterProfilePopup(World& w) {
  // The cell has to be known to the world before the popup is built, because BuildChooser
  // instantiates it by name.
  w.RegisterTemplate(kAvatarCell, BuildAvatarCell);
  w.RegisterTemplate(std::string(data::PopupName(data::Popup::ProfilePopUp)), BuildProfilePopup);
}

}  // namespace lb::content
