// GameManager: the long-lived component that holds what a game needs beyond its lane scene (which
// kind of game is played, who the computer opponent is, the entry fee and the match length) and
// the game's navigation: the popup stack, the full screen under it, the loading cover, toasts, coin
// flights and the device back key.
//
// Rules:
// - One instance for the whole run (engine/object/persistent_singleton.h): the first becomes
//   Instance, a later copy destroys its own object, and it survives scene loads. Its interface
//   references (set when the persistent interface root is built) point into that root.
// - Popups are made from templates registered under their Popup value's name ("MultiPlayerFind")
//   and created under `popupsParent`, their object named after the value, so a popup's path is
//   MainCanvas/Popups/<value>. The stack (GeneralDataManager::currentOpenedPopupList) holds each
//   value at most once and the popup parent's children are the open popups in stack order.
//   Opening a value already open does nothing; opening one with no registered template logs a
//   warning and changes nothing. Closing with no popup object active only empties the stack.
// - Back key (read every frame): nothing while the loading cover, the ad-wait cover or an ad card
//   is on.
//   With a popup object active, by the top popup: a result popup ignores it; the matching popup,
//   the profile popup and the in-game settings hand it to their BackKeyHandler (the in-game
//   settings close when they have none); any other popup closes, or hands the key to its
//   handler when it has one (the daily wheel, whose back button does nothing while it spins). With
//   none: on the home scene with an empty stack the quit popup opens; in a lane scene the in-game
//   settings open (GamePlayController::GamePlaySettingClick); otherwise nothing.
// - Toasts: a new toast replaces the one on screen at once; each lives 2.1 s.
// - The end of a game (OnGameComplete) opens its result popup: practice LevelCompleteSinglePlayer
//   without a sound; a match won or tied LevelCompleteMultiPlayer with "LevelComplete" (IsMatchTie
//   tells the popup which), a match lost GameOver with "GameOver".
// - Background catch-up (game_manager_catch_up.cpp): a match on GamePlayMO with no result popup
//   open is frozen when the app goes to the background during a turn and, on return, caught up:
//   every 25 s away is a lost turn, replayed as a simulated roll (the person's score 0, the
//   opponent's 1 to 3 but never more than the pins standing), 0.1 s apart. A time away that reads
//   negative (the clock was set back) counts as none. Sent away while no turn runs (a ball rolling,
//   the pins being counted, the hand-over), the match is left as it was, so that roll finishes on
//   return, and the time away is caught up as soon as the next turn starts.
// - Trace: {"ev":"popup","open":NAME} when a popup is created, {"ev":"popup","close":NAME} when
//   one is destroyed through the operations here; {"ev":"screen","name":"Home"|"Empty"} when the
//   current screen changes; {"ev":"toast","text":...}; {"ev":"game_over","type":...,"totals":[...]}
//   when a game ends; {"ev":"catchup","away":seconds,"rolls":n} when a catch-up starts (n: the
//   simulated rolls it makes).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/object/persistent_singleton.h"
#include "engine/object/ref.h"
#include "engine/time/local_date_time.h"
#include "engine/time/routine.h"
#include "engine/ui/sprite.h"
#include "game/data/navigation_types.h"
#include "game/data/pause_handler.h"
#include "game/match/game_play_type.h"

namespace lb {

// A popup that handles the device back key itself (the matching popup, the profile popup, the
// in-game settings, the result popups which ignore it). Mixed into the popup's component.
class BackKeyHandler {
 public:
  virtual ~BackKeyHandler() = default;
  virtual void OnBackKey() = 0;
};

// What the reward popup takes from ShowRewardPopUp. Mixed into the reward popup's component.
class RewardPopupData {
 public:
  virtual ~RewardPopupData() = default;
  virtual void SetData(bool isCash, int rewardAmount) = 0;
};

class ScoreMfManager;

class GameManager : public PersistentSingleton<GameManager>, public data::PauseHandler {
 public:
  using Popup = data::Popup;
  using Screen = data::Screen;

  static constexpr int TotalFrame = 3;
  static constexpr int PlayAmount = 100;

  // ---- Match ----
  GamePlayType CurrentGameType = GamePlayType::SinglePlayerOffline;
  std::string OpponentName;
  int OpponentProfileIndex = 0;  // the opponent's avatar, an index into the avatar pictures
  bool IsMatchTie = false;

  // The opponent's avatar picture (ProfileSprite at OpponentProfileIndex), or null.
  const ui::Sprite* OpponentProfile() const;

  // Ends the game: traces {"ev":"game_over","type":"practice"|"match","totals":[...]} and opens
  // the result popup of the game's type and totals.
  void OnGameComplete();
  // Where the final totals come from (the lane's score keepers: practice one, a match two).
  void SetTotalsReader(std::vector<int> (*reader)()) { totals_reader_ = reader; }
  // Games ended since the start of the run.
  int completedGames() const { return completed_games_; }

  // ---- Background catch-up ----
  static constexpr float SimulatedRollGapSeconds = 0.1f;
  // The opponent's missed rolls knock down 1 to this many pins.
  static constexpr int MaxSimulatedPins = 3;
  // Going to the background (true) and coming back (false), as the player data store forwards it.
  void SaveAndLoadOnPause(bool isPause) override;
  // The replay of `totalTime` seconds away (a routine on this component).
  Routine SetRounds(double totalTime);
  // The pin counts of the simulated rolls that `turns` lost turns make from the keeper's state, in
  // order, stopping at the roll that ends the match.
  static std::vector<int> PlanMissedRolls(const ScoreMfManager& keeper, int turns);
  // A match is frozen in the background, or waits for its next turn to be caught up.
  bool CatchUpAwaited() const { return _isDataSave || _pendingAway >= 0.0; }

  // The rating offer: from the second check of a run, online, at most once in three days and
  // never once the player has rated, it opens the rating popup.
  void Show_Rate_Popup();
  // Whether the platform reports any network reachability (no request is made).
  static bool Is_Internet_Available();

  // A random catalogue item the player does not own: a kind ("Bg", "Ball" or "Pin", tried in a
  // random order, the first with anything locked) and an index drawn from its locked ones; an
  // empty kind and 0 when everything is owned.
  struct LockedItem {
    std::string kind;  // "" when nothing is locked
    int32_t index = 0;
  };
  static LockedItem GetRandomLockedTheme();
  // `count` distinct whole numbers drawn from [min, max) in drawing order (none for count <= 0).
  // Asked for more than the range holds, it returns the whole range in drawn order and warns (a
  // draw that could never end otherwise).
  static std::vector<int32_t> GenerateRandomNumberList(int32_t min, int32_t max, int32_t count);
  // The same, drawn from `random` instead of the game's stream.
  static std::vector<int32_t> GenerateRandomNumberList(int32_t min, int32_t max, int32_t count,
                                                       Random& random);

  // ---- Interface references (set in the persistent root) ----
  ObjectRef loadingPanel;
  ObjectRef homeScreen;
  ObjectRef adLoaderPanel;
  ObjectRef coinObj;
  ObjectRef screenParent;
  ObjectRef canvas;
  ObjectRef popupsParent;
  // The template of each popup value, by value (empty: none yet).
  std::array<std::string, data::kPopupCount> popupTemplates{};
  std::string moneyAnimObj;   // the flying coin's template
  std::string toastTemplate;  // the toast's template
  ObjectRef _toast;

  // ---- Navigation ----
  void Show_Popup(Popup activePopup, bool isPreviousPopUpHide);
  void Hide_Popup();
  void HideAllPopUp();
  void Show_Screen(Screen activeScreen);
  void Show_Home_Screen();
  void Hide_Home_Screen();
  void Enable_Loading_Panel();
  void Show_Shop_Screen();
  void ShowRewardPopUp(bool isCash, int rewardAmount);
  void MakeToast(std::string_view toastMessage);
  // Flies a coin from pos1 to pos2 (world positions); see MoneyAnimController.
  void MoneyAnimation(const Vec3& pos1, const Vec3& pos2, std::function<void()> onStart = {},
                      std::function<void()> onComplete = {});

  // The device back key, as Update handles it each frame it is pressed.
  void HandleBackKey();

 protected:
  void Update() override;

 private:
  // Starts the replay of a time away on the turn running now.
  void StartCatchUp(double totalTime);
  // A time away left for the next turn: caught up once that turn's timer runs, dropped when the
  // match ends or is left first.
  void CatchUpAtNextTurn();

  std::vector<int> (*totals_reader_)() = nullptr;
  int completed_games_ = 0;
  int _currentDayPlayedLevelCount = 0;  // rating checks in this run
  bool _isDataSave = false;             // a match was interrupted and awaits catch-up
  bool _pausedInTurn = false;           // ... while a turn's timer ran (else between turns)
  LocalDateTime _pauseTime;
  float _remainPlayerTime = 0.0f;
  double _pendingAway = -1.0;  // seconds away to catch up when the next turn starts; -1: none
};

// The current game type, practice when no GameManager exists.
GamePlayType CurrentGameType();
bool IsTwoPlayerGame();

}  // namespace lb
