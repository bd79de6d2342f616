/*
 * Edits a pending name and avatar, _inputName and SpIndex, beside the stored ones. Awake loads
 * them, the name field and the chooser cells change them, and Save_Btn_Click writes them back. A
 * cell finds its popup by searching up through its parents, so the grid has to stay beneath the
 * popup.
 */
#include "game/menus/profile_pop_up.h"

#include <string>
#include <vector>

#include "engine/core/trace.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "game/data/general_data_manager.h"
#include "game/lane/game_play_manager.h"
#include "game/menus/home_screen.h"
#include "game/menus/player_name_rules.h"

namespace lb {
namespace {

using data::GeneralDataManager;

// Returns null for an index outside the list, and callers then leave the picture as it is. The
// negative test comes before the cast, which would turn -1 into a huge value.
const ui::Sprite* Avatar(int32_t index) {
  const std::vector<ui::Sprite>& avatars = GeneralDataManager::ProfileSprite();
  if (index < 0 || static_cast<size_t>(index) >= avatars.size()) return nullptr;
  return &avatars[static_cast<size_t>(index)];
}

void Toast(std::string_view text) {
  if (GameManager* gm = GameManager::Instance()) gm->MakeToast(text);
}

}  // namespace

void ProfilePopUp::Awake() {
  _inputName = GeneralDataManager::PlayerName();
  SpIndex = GeneralDataManager::PlayerSpriteIndex();
  if (ui::InputField* field = inputBaseTxt.get()) {
    field->SetCharacterLimit(PlayerNameLimit);
    field->SetTextWithoutNotify(_inputName);
  }
  if (const ui::Sprite* avatar = Avatar(SpIndex)) SetProfileImage(*avatar);
}

void ProfilePopUp::OnEndEdit(const std::string& typed) {
  const PlayerNameCheck check = CheckPlayerName(typed);
  if (check != PlayerNameCheck::kValid) {
    Toast(PlayerNameMessage(check));
    return;
  }
  _inputName = typed;
}

void ProfilePopUp::Save_Btn_Click() {
  if (_inputName == GeneralDataManager::PlayerName() &&
      SpIndex == GeneralDataManager::PlayerSpriteIndex()) {
    Close_Btn_Click();
    return;
  }
  GeneralDataManager::SetPlayerName(_inputName);
  GeneralDataManager::SetPlayerSpriteIndex(SpIndex);
  // The search includes inactive objects, as the home screen may be switched off. SetProfile reads
  // the stored values, so both setters have to run first.
  if (HomeScreen* home = World::Current().FindObjectOfType<HomeScreen>(true)) home->SetProfile();
  Trace::Emit("profile", Json{{"name", _inputName}, {"avatar", SpIndex}});
  Toast("Profile Saved!");
  Close_Btn_Click();
}

void ProfilePopUp::Close_Btn_Click() {
  if (GameManager* gm = GameManager::Instance()) gm->Hide_Popup();
}

void ProfilePopUp::ProfileEdit_Btn_Click() {
  GamePlayManager::EnableDisableObj(avtarPopup, true);
  GameObject* grid = scrollItemParent.get();
  if (grid == nullptr) return;
  // Hidden while it is filled and shown again at the end, so the cells' OnEnable runs with all of
  // them in place. This also refreshes their pictures and check marks at each opening.
  grid->SetActive(false);
  const size_t avatars = GeneralDataManager::ProfileSprite().size();
  // The first cell is itself a child of the grid and counts toward the total: 12 avatars need 11
  // copies. On later openings the counts agree and nothing is made.
  if (GameObject* first = scrollItem.get();
      first != nullptr && grid->children().size() != avatars) {
    first->SetActive(true);
    World& world = World::Current();
    while (grid->children().size() < avatars) {
      // A failed copy leaves the child count unchanged, so without the break the loop would never
      // end.
      if (world.Instantiate(*first, grid) == nullptr) break;
    }
  }
  grid->SetActive(true);
}

void ProfilePopUp::CloseAvtarSelection_Btn_Click() {
  GamePlayManager::EnableDisableObj(avtarPopup, false);
  if (SpIndex != GeneralDataManager::PlayerSpriteIndex()) {
    if (const ui::Sprite* avatar = Avatar(SpIndex)) SetProfileImage(*avatar);
  }
}

void ProfilePopUp::OnPhysicalBack_Btn_Click() {
  const GameObject* chooser = avtarPopup.get();
  // A missing chooser counts as closed, so the back key then closes the popup.
  if (chooser != nullptr && chooser->activeSelf()) {
    CloseAvtarSelection_Btn_Click();
  } else {
    Close_Btn_Click();
  }
}

void ProfilePopUp::SetProfileImage(const ui::Sprite& sprite) {
  if (ui::Image* image = profileImg.get()) image->SetSprite(sprite);
}

// ---- An avatar of the chooser ----

void ProfileScrollItem::OnEnable() {
  // The position in the grid doubles as the avatar index: the third cell has index 2 and shows the
  // sprite at index 2. Any other child placed before the cells would shift every avatar.
  _myIndex = gameObject().GetSiblingIndex();
  gameObject().SetName("Item_" + std::to_string(_myIndex));
  if (ui::Image* image = profileImg.get()) {
    if (const ui::Sprite* avatar = Avatar(_myIndex)) image->SetSprite(*avatar);
  }
  GamePlayManager::EnableDisableObj(checkMark, _myIndex == GeneralDataManager::PlayerSpriteIndex());
}

void ProfileScrollItem::OnAvtar_Btn_Click() {
  ProfilePopUp* popup = gameObject().GetComponentInParent<ProfilePopUp>();
  if (popup == nullptr) return;
  // Changes only the pending choice; the stored avatar stays until Save_Btn_Click.
  popup->SpIndex = _myIndex;
  if (const ui::Sprite* avatar = Avatar(_myIndex)) popup->SetProfileImage(*avatar);
  if (const GameObject* grid = gameObject().parent()) {
    for (GameObject* sibling : grid->children()) {
      if (auto* cell = sibling->GetComponent<ProfileScrollItem>())
        GamePlayManager::EnableDisableObj(cell->checkMark, false);
    }
  }
  // Has to follow the loop, which clears the mark of every cell in the grid, this one included.
  GamePlayManager::EnableDisableObj(checkMark, true);
}

}  // namespace lb
