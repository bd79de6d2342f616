// MainCanvas/Popups/RateUsPopUp and .../ExitPopUp: the rating request (Rate, Close) and the quit
// confirmation (Yes, No).
#include <string>

#include "content/menus/dialog_parts.h"
#include "content/menus/menu_templates.h"
#include "content/menus/popup_frame.h"
#include "content/ui_kit/ui_kit.h"
#include "content/ui_kit/ui_kit_art.h"
#include "engine/object/world.h"
#include "game/data/navigation_types.h"
#include "game/menus/small_dialogs.h"

namespace lb::content {
namespace {

using namespace kit;

// Two buttons side by side at the bottom of the panel.
template <class Popup>
void BuildChoice(World& w, GameObject* panel, Popup& popup, const char* left_name,
                 const char* left_label, const Vec4& left_colour, void (Popup::*left)(),
                 const char* right_name, const char* right_label, const Vec4& right_colour,
                 void (Popup::*right)()) {
  // Both buttons are 340 wide and their anchored positions are 380 apart (-190 and 190), which
  // leaves a gap of 40 and makes the pair 720 wide. A wider button needs larger offsets, and the
  // total must still fit the panel, 900 wide in both dialogs here.
  ui::Button& a = KitButton(w, left_name, panel, {340, 140}, left_label, left_colour, 54);
  AnchorAt(ui::RectOf(a.gameObject()), {0.5f, 0.0f}, {-190.0f, 50.0f});
  // The handler is a pointer to a member of Popup that takes nothing and returns nothing, so the
  // compiler rejects a method from another dialog's class.
  BindClick(a, popup, left);
  ui::Button& b = KitButton(w, right_name, panel, {340, 140}, right_label, right_colour, 54);
  AnchorAt(ui::RectOf(b.gameObject()), {0.5f, 0.0f}, {190.0f, 50.0f});
  BindClick(b, popup, right);
}

GameObject* BuildRateUsPopup(World& w, GameObject* parent) {
  const PopupFrame frame = MakePopupFrame(
      w, parent, std::string(data::PopupName(data::Popup::RateUsPopUp)), {900, 760}, "RATE US");
  auto* popup = frame.root->AddComponent<RateUsPopUp>();
  // This row is a single text label with no click handler of its own; the player's answer comes
  // only through the two buttons below.
  Label(w, "Stars", frame.panel, {800, 120},
        "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85", 96, palette::kGold)
      .rectTransform()
      .SetAnchoredPosition({0.0f, 110.0f});
  Label(w, "Message", frame.panel, {800, 110}, "Enjoying Lane Blitz? Tell us with a rating!", 42)
      .rectTransform()
      .SetAnchoredPosition({0.0f, -20.0f});
  // The second button's object is named Close but reads LATER. Code that looks objects up needs
  // the first name, and the label can be reworded freely.
  BuildChoice(w, frame.panel, *popup, "Rate", "RATE", palette::kOrange,
              &RateUsPopUp::Rate_Us_Button_Click, "Close", "LATER", palette::kBlue,
              &RateUsPopUp::Close_Popup_Click);
  return frame.root;
}

GameObject* BuildExitPopup(World& w, GameObject* parent) {
  const PopupFrame frame = MakePopupFrame(
      w, parent, std::string(data::PopupName(data::Popup::ExitPopUp)), {900, 640}, "QUIT?");
  // The popup is named ExitPopUp, but the component that answers its buttons is QuitPopUp, so a
  // search for one name misses the other half.
  auto* popup = frame.root->AddComponent<QuitPopUp>();
  Label(w, "Message", frame.panel, {800, 120}, "Leave the lanes for now?", 50)
      .rectTransform()
      .SetAnchoredPosition({0.0f, 40.0f});
  BuildChoice(w, frame.panel, *popup, "Yes", "YES", palette::kRed,
              &QuitPopUp::Exit_Yes_Button_Click, "No", "NO", palette::kBlue,
              &QuitPopUp::Exit_No_Button_Click);
  return frame.root;
}

}  // namespace

// Hands over the two builders without calling them. Each is registered under the same PopupName
// text that its builder gives to the frame, so the template's name and the name passed to the
// frame cannot drift apart.
void RegisterSmallDialogs(World& w) {
  w.RegisterTemplate(std::string(data::PopupName(data::Popup::RateUsPopUp)), BuildRateUsPopup);
  w.RegisterTemplate(std::string(data::PopupName(data::Popup::ExitPopUp)), BuildExitPopup);
}

}  // namespace lb::content
