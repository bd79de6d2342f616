// MainCanvas/Popups/SettingPopUp and .../GamePlaySetting: the settings of the home screen and of
// the lane. Both have the sound and vibration switches (Sound/Switch, Vibration/Switch). The home
// screen's adds Rate, Contact, Share, Privacy and Close; the lane's adds GiveUp and Close.
#include <string>

#include "content/menus/dialog_art.h"
#include "content/menus/dialog_parts.h"
#include "content/menus/menu_templates.h"
#include "content/menus/popup_frame.h"
#include "content/ui_kit/ui_kit.h"
#include "content/ui_kit/ui_kit_art.h"
#include "engine/object/world.h"
#include "game/data/navigation_types.h"
#include "game/menus/game_play_setting_pop_up.h"
#include "game/menus/setting_pop_up.h"

namespace lb::content {
namespace {

using namespace kit;

// The two switch rows at `top` and 150 below, bound to the popup's switch operations.
template <class Popup>
void BuildSwitches(World& w, GameObject* panel, Popup& popup, float top) {
  // SwitchRow returns the switch's image and hands its button back through the last argument; both
  // buttons must be set by then, as they are dereferenced for the click bindings below.
  ui::Button* sound = nullptr;
  ui::Button* vibration = nullptr;
  popup.soundImage = &SwitchRow(w, panel, "Sound", "SOUND EFFECTS", top, &sound);
  popup.vibrationImage = &SwitchRow(w, panel, "Vibration", "VIBRATION", top - 150.0f, &vibration);
  // `Popup` here is the template's component type, not data::Popup. Any class with these two
  // operations and the image and sprite fields used here will fit, which lets both settings popups
  // share the rows without a common base.
  BindClick(*sound, popup, &Popup::OnSoundToggleClick);
  BindClick(*vibration, popup, &Popup::OnVibrationToggleClick);
  // The popup gets both pictures, on and off, since the builder does not know which state applies.
  popup.toggleOn = DialogPictures().switchOn;
  popup.toggleOff = DialogPictures().switchOff;
}

GameObject* BuildSettingPopup(World& w, GameObject* parent) {
  const PopupFrame frame = MakePopupFrame(
      w, parent, std::string(data::PopupName(data::Popup::SettingPopUp)), {960, 1340}, "SETTINGS");
  GameObject* panel = frame.panel;
  auto* popup = frame.root->AddComponent<SettingPopUp>();
  // The switches stand at 420 and 270, which leaves the heights from 110 down to the entries
  // below.
  BuildSwitches(w, panel, *popup, 420.0f);
  struct Entry {
    const char* name;
    const char* label;
    void (SettingPopUp::*operation)();
  };
  // Table order is the order on screen, top to bottom. An operation must be a SettingPopUp member
  // that takes no arguments and returns nothing.
  const Entry entries[] = {
      {"Rate", "RATE US", &SettingPopUp::Rate_Us_Button_Click},
      {"Contact", "CONTACT US", &SettingPopUp::Contact_Button_Click},
      {"Share", "SHARE", &SettingPopUp::Share_Button_Click},
      {"Privacy", "PRIVACY POLICY", &SettingPopUp::Privacy_Policy_Button_Click},
  };
  // Rows are centred at 110, -40, -190 and -340. A fifth entry would land at -490, close to the
  // Close button near the panel's lower edge at -670, so the panel would have to grow with it.
  float y = 110.0f;
  for (const Entry& entry : entries) {
    ui::Button& button =
        KitButton(w, entry.name, panel, {640, 120}, entry.label, palette::kBlue, 48);
    ui::RectOf(button.gameObject()).SetAnchoredPosition({0.0f, y});
    BindClick(button, *popup, entry.operation);
    y -= 150.0f;
  }
  ui::Button& close = KitButton(w, "Close", panel, {360, 120}, "CLOSE", palette::kRed, 52);
  // Anchored to the panel's bottom edge rather than its centre, so it keeps its place there when
  // the panel's height changes, while the rows above do not move with that edge.
  AnchorAt(ui::RectOf(close.gameObject()), {0.5f, 0.0f}, {0.0f, 40.0f});
  BindClick(close, *popup, &SettingPopUp::Close_Popup_Button_Click);
  return frame.root;
}

GameObject* BuildGamePlaySettingPopup(World& w, GameObject* parent) {
  const PopupFrame frame =
      MakePopupFrame(w, parent, std::string(data::PopupName(data::Popup::GamePlaySetting)),
                     {960, 1000}, "SETTINGS");
  GameObject* panel = frame.panel;
  auto* popup = frame.root->AddComponent<GamePlaySettingPopUp>();
  // Switches at 230 and 80, then the give-up button at -130.
  BuildSwitches(w, panel, *popup, 230.0f);
  ui::Button& give_up = KitButton(w, "GiveUp", panel, {520, 130}, "GIVE UP", palette::kRed, 52);
  ui::RectOf(give_up.gameObject()).SetAnchoredPosition({0.0f, -130.0f});
  BindClick(give_up, *popup, &GamePlaySettingPopUp::GiveUpButton);
  // The object is named Close although its label reads RESUME; code that looks it up by name needs
  // the former.
  ui::Button& close = KitButton(w, "Close", panel, {520, 130}, "RESUME", palette::kOrange, 52);
  AnchorAt(ui::RectOf(close.gameObject()), {0.5f, 0.0f}, {0.0f, 40.0f});
  BindClick(close, *popup, &GamePlaySettingPopUp::CloseButtonClick);
  return frame.root;
}

}  // namespace

void RegisterSettingsPopups(World& w) {
  // Registration passes only the builder function. The name comes from the same PopupName call
  // that names the popup's frame, so the two cannot drift apart.
  w.RegisterTemplate(std::string(data::PopupName(data::Popup::SettingPopUp)), BuildSettingPopup);
  w.RegisterTemplate(std::string(data::PopupName(data::Popup::GamePlaySetting)),
                     BuildGamePlaySettingPopup);
}

}  // namespace lb::content
