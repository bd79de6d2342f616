// GameManager's navigation: popups, screens, the loading cover, toasts, coin flights and the back
// key (see game_manager.h for the rules).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/text.h"
#include "game/ads/promotion_cards.h"
#include "game/audio/sound_manager.h"
#include "game/data/general_data_manager.h"
#include "game/flow/scene_controller.h"
#include "game/lane/game_play_controller.h"
#include "game/match/game_manager.h"
#include "game/menus/money_anim_controller.h"

namespace lb {
namespace {

using data::GeneralDataManager;

// Hands out the live list, so a caller's push or pop changes the shared stack. It is null without
// a GeneralDataManager, and each caller tests for that.
std::vector<GameManager::Popup>* PopupStack() {
  GeneralDataManager* data = GeneralDataManager::Instance();
  return data != nullptr ? &data->currentOpenedPopupList : nullptr;
}

// Reads as off when the reference is empty, or when a parent is switched off though the object
// itself is on.
bool IsActive(const ObjectRef& object) {
  const GameObject* o = object.get();
  return o != nullptr && o->activeInHierarchy();
}

void TraceScreen(data::Screen screen) {
  Trace::Emit("screen", Json{{"name", std::string(data::ScreenName(screen))}});
}

// Destroys a popup object at once and traces its closing.
void DestroyPopup(GameObject* popup) {
  // The name is copied first, because the object is gone by the time the trace is written. The
  // stack and ActivePopUpObj are left to the caller.
  const std::string name = popup->name();
  World::Current().DestroyImmediate(popup);
  Trace::Emit("popup", Json{{"close", name}});
}

}  // namespace

void GameManager::Show_Popup(Popup activePopup, bool isPreviousPopUpHide) {
  std::vector<Popup>* stack = PopupStack();
  if (stack == nullptr) {
    log::Error("[GameManager] no GeneralDataManager holds the popup stack; cannot open " +
               std::string(data::PopupName(activePopup)));
    return;
  }
  if (std::find(stack->begin(), stack->end(), activePopup) != stack->end()) return;
  const auto index = static_cast<size_t>(activePopup);
  // A value past the end of the template array yields an empty name and so takes the same path as
  // an unregistered one.
  const std::string& template_name =
      index < popupTemplates.size() ? popupTemplates[index] : std::string();
  World& world = World::Current();
  if (template_name.empty() || !world.HasTemplate(template_name)) {
    log::Warning("[GameManager] the popup " + std::string(data::PopupName(activePopup)) +
                 " has no template yet; nothing opens");
    return;
  }
  GameObject* parent = popupsParent.get();
  if (parent == nullptr) {
    log::Error("[GameManager] no popup parent; cannot open " +
               std::string(data::PopupName(activePopup)));
    return;
  }
  // Hiding has to come before the push: Hide_Popup drops the last stack entry, which would
  // otherwise be the new one. With ProfilePopUp open alone, opening ExitPopUp this way takes the
  // stack from [ProfilePopUp] to [] and then to [ExitPopUp].
  if (isPreviousPopUpHide) Hide_Popup();
  stack->push_back(activePopup);
  GameObject* popup = world.Instantiate(template_name, parent);
  if (popup == nullptr) {
    stack->pop_back();
    return;
  }
  popup->SetName(std::string(data::PopupName(activePopup)));
  GeneralDataManager::ActivePopUpObj() = popup->ref();
  Trace::Emit("popup", Json{{"open", popup->name()}});
}

// Closes the popup that ActivePopUpObj points at and moves that reference to the one beneath it,
// removing one object and one stack entry so that the two stay in step.
void GameManager::Hide_Popup() {
  std::vector<Popup>* stack = PopupStack();
  GameObject* active = GeneralDataManager::ActivePopUpObj().get();
  if (active == nullptr) {
    if (stack != nullptr) stack->clear();
    return;
  }
  DestroyPopup(active);
  GameObject* top = nullptr;
  if (const GameObject* parent = popupsParent.get()) {
    // Children stand in opening order, so the last one not destroyed is the new top; with none
    // left the reference is emptied.
    for (GameObject* child : parent->children()) {
      if (!child->IsDestroyed()) top = child;
    }
  }
  GeneralDataManager::ActivePopUpObj() = top != nullptr ? top->ref() : ObjectRef();
  if (stack != nullptr && !stack->empty()) stack->pop_back();
}

void GameManager::HideAllPopUp() {
  const GameObject* parent = popupsParent.get();
  if (parent == nullptr || parent->children().empty()) return;
  // A copy, since each destruction takes a child out of the list being walked.
  const std::vector<GameObject*> popups = parent->children();
  for (GameObject* popup : popups) {
    if (!popup->IsDestroyed()) DestroyPopup(popup);
  }
  if (std::vector<Popup>* stack = PopupStack()) stack->clear();
}

void GameManager::Show_Screen(Screen activeScreen) {
  if (activeScreen == GeneralDataManager::CurrentScreen()) return;
  // Set before Show_Home_Screen runs, so that its own check finds Home already current and the
  // change is traced once, not twice.
  GeneralDataManager::SetCurrentScreen(activeScreen);
  TraceScreen(activeScreen);
  if (activeScreen == Screen::Home) Show_Home_Screen();
}

// Unlike Show_Screen, a direct call clears up even when Home is already the current screen; only
// the trace depends on a change.
void GameManager::Show_Home_Screen() {
  if (audio::SoundManager* sound = audio::SoundManager::Inst()) sound->Stop("Roll");
  // Coins still in flight go without paying.
  World& world = World::Current();
  for (MoneyAnimController* coin : world.FindObjectsOfType<MoneyAnimController>(true))
    world.DestroyImmediate(&coin->gameObject());
  HideAllPopUp();
  if (const GameObject* parent = screenParent.get()) {
    const std::vector<GameObject*> screens = parent->children();
    for (GameObject* screen : screens) world.DestroyImmediate(screen);
  }
  if (GameObject* home = homeScreen.get()) home->SetActive(true);
  if (GeneralDataManager::CurrentScreen() != Screen::Home) {
    GeneralDataManager::SetCurrentScreen(Screen::Home);
    TraceScreen(Screen::Home);
  }
}

void GameManager::Hide_Home_Screen() {
  if (GameObject* home = homeScreen.get()) home->SetActive(false);
  if (GeneralDataManager::CurrentScreen() != Screen::Empty) {
    GeneralDataManager::SetCurrentScreen(Screen::Empty);
    TraceScreen(Screen::Empty);
  }
}

void GameManager::Enable_Loading_Panel() {
  if (GameObject* cover = loadingPanel.get()) cover->SetActive(true);
}

void GameManager::Show_Shop_Screen() {
  const std::vector<Popup>* stack = PopupStack();
  // Tested before the sound, so a press while another popup is open stays silent.
  if (stack == nullptr || !stack->empty()) return;
  if (audio::SoundManager* sound = audio::SoundManager::Inst()) sound->Play("Click");
  Show_Popup(Popup::ShopPopUp, false);
}

void GameManager::ShowRewardPopUp(bool isCash, int rewardAmount) {
  Show_Popup(Popup::Reward, false);
  // Show_Popup returns nothing, so the popup is found through its mixed-in interface. If a reward
  // popup was already open, no second one is made and the open one takes the new amount.
  if (RewardPopupData* reward = World::Current().FindObjectOfType<RewardPopupData>())
    reward->SetData(isCash, rewardAmount);
}

void GameManager::MakeToast(std::string_view toastMessage) {
  World& world = World::Current();
  // The old toast goes before the template check, so it disappears even when the new message
  // cannot be shown.
  if (GameObject* old = _toast.get()) world.DestroyImmediate(old);
  _toast.Reset();
  if (toastTemplate.empty() || !world.HasTemplate(toastTemplate)) {
    log::Warning("[GameManager] no toast template; the message was \"" + std::string(toastMessage) +
                 "\"");
    return;
  }
  GameObject* toast = world.Instantiate(toastTemplate, canvas.get());
  if (toast == nullptr) return;
  _toast = toast->ref();
  if (GameObject* first = toast->GetChild(0)) {
    if (ui::Text* label = first->GetComponentInChildren<ui::Text>(true))
      label->SetText(std::string(toastMessage));
  }
  Trace::Emit("toast", Json{{"text", std::string(toastMessage)}});
}

// The callbacks are moved into the coin's flight, which holds them from then on. Without a
// template both run before this returns, onStart first, so a payment made in onComplete is not
// lost; a caller must be ready for that.
void GameManager::MoneyAnimation(const Vec3& pos1, const Vec3& pos2, std::function<void()> onStart,
                                 std::function<void()> onComplete) {
  World& world = World::Current();
  if (moneyAnimObj.empty() || !world.HasTemplate(moneyAnimObj)) {
    log::Warning("[GameManager] no coin template; the coin's payment is made at once");
    if (onStart) onStart();
    if (onComplete) onComplete();
    return;
  }
  GameObject* coin = world.Instantiate(moneyAnimObj, canvas.get(), pos1, Quat(1, 0, 0, 0));
  if (coin == nullptr) return;
  if (auto* flight = coin->GetComponent<MoneyAnimController>())
    flight->MoneyAnimation(pos1, pos2, std::move(onStart), std::move(onComplete));
}

void GameManager::Update() {
  if (InputSystem::HasCurrent() && InputSystem::Current().backPressedThisFrame()) HandleBackKey();
  CatchUpAtNextTurn();
}

void GameManager::HandleBackKey() {
  // An ad card on screen covers the game as a phone's ad does: the key is the card's.
  if (IsActive(loadingPanel) || IsActive(adLoaderPanel) || AdCardOnScreen()) return;
  GameObject* popup = GeneralDataManager::ActivePopUpObj().get();
  const std::vector<Popup>* stack = PopupStack();
  if (popup != nullptr && popup->activeInHierarchy()) {
    // An active popup with an empty or absent stack is treated as SettingPopUp, which has no case
    // of its own below and so takes the default branch.
    const Popup top = stack != nullptr && !stack->empty() ? stack->back() : Popup::SettingPopUp;
    BackKeyHandler* handler = popup->GetComponent<BackKeyHandler>();
    switch (top) {
      case Popup::LevelCompleteMultiPlayer:
      case Popup::LevelCompleteSinglePlayer:
      case Popup::GameOver:
        break;  // a result is left through its own buttons
      case Popup::MultiPlayerFind:
      case Popup::ProfilePopUp:
        // Without a handler these two stay open and the press is used up, where the default branch
        // would close them.
        if (handler != nullptr) handler->OnBackKey();
        break;
      case Popup::GamePlaySetting:
        if (handler != nullptr) {
          handler->OnBackKey();
        } else {
          Hide_Popup();
        }
        break;
      default:
        // A popup whose own back button may refuse (the daily wheel while it spins) says so
        // through its handler; every other popup closes.
        if (handler != nullptr) {
          handler->OnBackKey();
        } else {
          Hide_Popup();
        }
        break;
    }
    // The press ends here even when the popup ignored it, so it cannot also open the quit popup or
    // the in-game settings behind it.
    return;
  }
  switch (CurrentScene()) {
    case flow::Scene::Home:
      // An entry can remain while no popup object is active, so the stack is tested too. Passing
      // true lets Hide_Popup remove a popup object that exists but is inactive.
      if (stack == nullptr || stack->empty()) Show_Popup(Popup::ExitPopUp, true);
      break;
    case flow::Scene::GamePlaySF:
    case flow::Scene::GamePlayMO:
      if (GamePlayController* flow = GamePlayController::Inst()) flow->GamePlaySettingClick();
      break;
    default:
      break;
  }
}

}  // namespace lb
