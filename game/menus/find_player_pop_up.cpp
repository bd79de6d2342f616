/*
 * Stages the search for an opponent and then loads the match. Start launches Matching, which draws
 * the opponent, stores name and avatar in GameManager and hides the name label before it waits out
 * the search. During that wait StopAnimation reveals what was drawn and StartMoneyAnimation sends
 * the stakes into the pot, so the reveal needs the first part of Matching to have run. The
 * player's cash changes only when the first coin's callback runs, not in Matching.
 */
#include "game/menus/find_player_pop_up.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/motion/object_tweens.h"
#include "engine/object/game_object.h"
#include "game/ads/ads_manager.h"
#include "game/audio/sound_manager.h"
#include "game/data/general_data_manager.h"
#include "game/flow/scene_controller.h"
#include "game/lane/game_play_manager.h"
#include "game/scoring/score_mf_manager.h"

namespace lb {
namespace {

using data::GeneralDataManager;

constexpr int kGuestMin = 101;
constexpr int kGuestMax = 9998;

void SetText(const Ref<ui::Text>& label, const std::string& text) {
  if (ui::Text* t = label.get()) t->SetText(text);
}

Vec3 WorldPosition(const Ref<ui::Text>& label) {
  const ui::Text* t = label.get();
  return t != nullptr ? t->transform().position() : Vec3(0.0f);
}

std::string GuestName(const std::string& player) {
  std::string name;
  do {
    // Range excludes its upper bound, hence the + 1 that lets 9998 be drawn. The loop draws again
    // should the player carry the same guest name.
    name = "Guest" + std::to_string(Random::Global().Range(kGuestMin, kGuestMax + 1));
  } while (name == player);
  return name;
}

}  // namespace

std::string FindPlayerPopUp::OpponentName() {
  const std::string player = GeneralDataManager::PlayerName();
  if (Random::Global().Range(0, 10) == 3) return GuestName(player);
  const std::vector<std::string>& names = GeneralDataManager::UserName();
  // Without this test the draw below would never end on a catalogue made up of the player's name
  // alone. An empty catalogue is caught too, since none_of is true for an empty range.
  if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return n != player; })) {
    log::Warning(
        "[FindPlayerPopUp] the name catalogue holds no name but the player's; the "
        "opponent is a guest");
    return GuestName(player);
  }
  std::string name;
  do {
    name = names[static_cast<size_t>(Random::Global().Range(0, static_cast<int>(names.size())))];
  } while (name == player);
  return name;
}

void FindPlayerPopUp::OnEnable() {
  if (AdsManager* ads = AdsManager::Inst()) ads->DisableNativeAd();
}

void FindPlayerPopUp::OnDisable() {
  if (AdsManager* ads = AdsManager::Inst()) ads->DisableNativeAd();
}

void FindPlayerPopUp::Start() {
  StartRoutine(Matching());
}

Routine FindPlayerPopUp::Matching() {
  if (audio::SoundManager* sound = audio::SoundManager::Inst())
    sound->Play("Roll", true, RollDelaySeconds);
  if (ui::Image* image = playerProfile.get()) {
    if (const ui::Sprite* avatar = GeneralDataManager::PlayerSprite()) image->SetSprite(*avatar);
  }
  SetText(playerNameText, GeneralDataManager::PlayerName());
  GameManager* gm = GameManager::Instance();
  const std::string opponent = OpponentName();
  const int avatars = static_cast<int>(GeneralDataManager::ProfileSprite().size());
  // With no avatars to choose from, index 0 is stored and no draw is made.
  const int avatar = avatars > 0 ? Random::Global().Range(0, avatars) : 0;
  if (gm != nullptr) {
    gm->OpponentName = opponent;
    gm->OpponentProfileIndex = avatar;
  }
  Trace::Emit("opponent", Json{{"name", opponent}, {"avatar", avatar}});
  SetText(opponentNameText, opponent);
  // The label already holds the name, so StopAnimation only has to switch it on.
  if (ui::Text* label = opponentNameText.get()) label->gameObject().SetActive(false);
  const std::string stake = std::to_string(GameManager::PlayAmount);
  SetText(playerCash, stake);
  SetText(opponentCash, stake);
  // The integer Range gives 4 or 5, never 6.
  co_await WaitForSeconds{static_cast<float>(Random::Global().Range(4, 6))};
  SceneController* scenes = SceneController::Instance();
  if (scenes == nullptr) co_return;
  // The callbacks capture nothing of this popup and look the managers up afresh, so they do not
  // depend on it still existing.
  scenes->LoadGamePlay(
      flow::Scene::GamePlayMO,
      [] {
        // A rematch draws who throws first in the next match.
        if (CurrentScene() != flow::Scene::GamePlayMO ||
            CurrentGameType() == GamePlayType::SinglePlayerOffline)
          return;
        // Of the draws 0, 1 and 2 only 2 gives player 2 the first throw, so player 1 starts two
        // times in three. The automatic throw is set from the same draw to keep the two in
        // agreement.
        const int first = Random::Global().Range(0, 3) == 2 ? 2 : 1;
        if (ScoreMfManager* keeper = ScoreMfManager::Inst()) keeper->CurrentPlayerNumber = first;
        GamePlayManager::IsBallThrowAutomatic = first == 2;
      },
      [] {
        if (GameManager* manager = GameManager::Instance()) {
          manager->Hide_Popup();
          manager->Hide_Home_Screen();
        }
      });
}

void FindPlayerPopUp::StopAnimation() {
  if (audio::SoundManager* sound = audio::SoundManager::Inst()) sound->Stop("Roll");
  if (Animator* roll = opponentProfileAnim.get()) roll->SetEnabled(false);
  if (ui::Text* label = opponentNameText.get()) label->gameObject().SetActive(true);
  if (GameObject* detail = opponentProfileDetail.get()) {
    // The normal size is read before either tween starts, because the second one has to return to
    // it. Its delay equals the first one's duration, so the detail grows to 1.1 times its size in
    // 0.1 s and then shrinks back in 0.1 s.
    const Vec3 normal = detail->transform().localScale();
    TweenLocalScale(*detail, normal * PulseScale, PulseSeconds).SetEase(Ease::kLinear);
    TweenLocalScale(*detail, normal, PulseSeconds).SetDelay(PulseSeconds).SetEase(Ease::kLinear);
  }
  if (ui::Image* image = opponentProfile.get()) {
    if (const GameManager* gm = GameManager::Instance()) {
      if (const ui::Sprite* avatar = gm->OpponentProfile()) image->SetSprite(*avatar);
    }
  }
}

void FindPlayerPopUp::StartMoneyAnimation() {
  StartRoutine(PotSequence());
}

Routine FindPlayerPopUp::PotSequence() {
  GameManager* gm = GameManager::Instance();
  if (gm == nullptr) co_return;
  const Vec3 pot = WorldPosition(totalCash);
  // The callbacks hold this reference rather than the popup, so a coin that lands after the label
  // is gone skips the text but still charges the fee.
  const Ref<ui::Text> total = totalCash;
  gm->MoneyAnimation(WorldPosition(playerCash), pot, {}, [total] {
    if (ui::Text* t = total.get()) t->SetText(std::to_string(GameManager::PlayAmount));
    GeneralDataManager::UpdateCash(-GameManager::PlayAmount);
  });
  co_await WaitForSeconds{CoinGapSeconds};
  // The manager may have gone during the wait, so the earlier pointer is not reused. If it has,
  // the second coin is left out.
  gm = GameManager::Instance();
  if (gm == nullptr) co_return;
  gm->MoneyAnimation(WorldPosition(opponentCash), pot, {}, [total] {
    if (ui::Text* t = total.get()) t->SetText(std::to_string(2 * GameManager::PlayAmount));
  });
}

void FindPlayerPopUp::Back_Btn_Click() {
  GameManager* gm = GameManager::Instance();
  // On the home scene showing the home screen is enough; elsewhere the scene itself has to change.
  if (CurrentScene() == flow::Scene::Home) {
    if (gm != nullptr) gm->Show_Home_Screen();
  } else if (SceneController* scenes = SceneController::Instance()) {
    scenes->GoTo_GamePlayScene_At_SplashOff();
  }
}

}  // namespace lb
