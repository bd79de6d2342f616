// ProfilePopUp: the player's name and avatar (ProfilePopUp). The name field, a large avatar with
// an edit button that opens the avatar chooser (a grid of every avatar, ProfileScrollItem cells),
// save and close.
//
// Rules:
// - Created: the field shows the saved name, and the pending name and avatar are the saved ones.
// - Ending an edit checks the typed name (game/menus/player_name_rules.h): an empty or otherwise
//   invalid name shows its toast and leaves the pending name as it was; a valid one becomes the
//   pending name. The field takes at most PlayerNameLimit code points.
// - Save: with nothing changed the popup just closes; otherwise the name and the avatar are stored,
//   the home screen shows them, the toast "Profile Saved!" shows and the popup closes. Closing
//   without saving drops the pending name and avatar.
// - The chooser: its cells are made once per popup, the first time it opens (as many as there are
//   avatars); every time its grid shows, each cell names itself "Item_<position>", shows its
//   avatar and a check mark exactly on the saved avatar. Picking a cell makes it the pending
//   avatar, shows it large and moves the check mark to it. Closing the chooser shows the pending
//   avatar large.
// - The back key closes the chooser when it is open, otherwise the popup.
// - Trace: {"ev":"profile","name":...,"avatar":n} when a changed profile is saved.
#pragma once

#include <cstdint>
#include <string>

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/match/game_manager.h"

namespace lb {

class ProfilePopUp : public Component, public BackKeyHandler {
 public:
  Ref<ui::Image> profileImg;
  Ref<ui::InputField> inputBaseTxt;
  Ref<ui::Text> inputTxt;
  ObjectRef avtarPopup;
  ObjectRef scrollItemParent;
  ObjectRef scrollItem;  // the cell the others are copied from; also the grid's first cell

  std::string _inputName;
  int32_t SpIndex = 0;

  void OnEndEdit(const std::string& typed);
  void Save_Btn_Click();
  void Close_Btn_Click();
  void ProfileEdit_Btn_Click();
  void CloseAvtarSelection_Btn_Click();
  void OnPhysicalBack_Btn_Click();
  void SetProfileImage(const ui::Sprite& sprite);

  void OnBackKey() override { OnPhysicalBack_Btn_Click(); }

 protected:
  void Awake() override;
};

// One avatar of the chooser.
class ProfileScrollItem : public Component {
 public:
  Ref<ui::Image> profileImg;
  ObjectRef checkMark;

  void OnAvtar_Btn_Click();
  int32_t myIndex() const { return _myIndex; }

 protected:
  void OnEnable() override;

 private:
  int32_t _myIndex = 0;
};

}  // namespace lb
