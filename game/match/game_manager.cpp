/*
 * Handles what follows a finished game: it reads the totals through a hook, traces them, and picks
 * the result popup from the game type and score. Beside that it decides when to ask for a rating
 * and draws a random look the player does not own yet, using a general routine for distinct random
 * numbers. The free functions at the end let other code ask for the game type even when no manager
 * exists.
 */
#include "game/match/game_manager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/platform/services.h"
#include "engine/time/clock.h"
#include "game/audio/sound_manager.h"
#include "game/data/general_data_manager.h"

namespace lb {

const ui::Sprite* GameManager::OpponentProfile() const {
  const std::vector<ui::Sprite>& avatars = data::GeneralDataManager::ProfileSprite();
  // A negative index is rejected before the cast, which would turn it into a huge one. Callers
  // must be ready for null.
  if (OpponentProfileIndex < 0 || static_cast<size_t>(OpponentProfileIndex) >= avatars.size())
    return nullptr;
  return &avatars[static_cast<size_t>(OpponentProfileIndex)];
}

void GameManager::OnGameComplete() {
  ++completed_games_;
  // Without a reader the list is empty and both scores below count as 0, so a match would end as a
  // tie.
  const std::vector<int> totals = totals_reader_ != nullptr ? totals_reader_() : std::vector<int>{};
  Json traced = Json::array();
  for (int total : totals) traced.push_back(total);
  Trace::Emit("game_over", Json{{"type", GamePlayTypeName(CurrentGameType)}, {"totals", traced}});
  switch (CurrentGameType) {
    case GamePlayType::SinglePlayerOffline:
      Show_Popup(Popup::LevelCompleteSinglePlayer, true);
      break;
    case GamePlayType::MultiPlayerCPU: {
      const int mine = !totals.empty() ? totals[0] : 0;
      const int theirs = totals.size() > 1 ? totals[1] : 0;
      // A tie shares the winner's sound and popup, and this flag is what tells them apart. At 150
      // to 150 it is true and LevelCompleteMultiPlayer is shown; at 150 to 151 it is false and
      // GameOver is shown.
      IsMatchTie = theirs == mine;
      const bool won_or_tied = theirs <= mine;
      if (audio::SoundManager* sound = audio::SoundManager::Inst())
        sound->Play(won_or_tied ? "LevelComplete" : "GameOver");
      Show_Popup(won_or_tied ? Popup::LevelCompleteMultiPlayer : Popup::GameOver, true);
      break;
    }
    // This type raises no popup here, though the game has already been counted and traced.
    case GamePlayType::MultiPlayerOffline:
      break;
  }
}

void GameManager::Show_Rate_Popup() {
  using data::GeneralDataManager;
  if (GeneralDataManager::UserGiveRating()) return;
  ++_currentDayPlayedLevelCount;
  const LocalDateTime now = Clock::Current().Now();
  // The first call dates the last request to yesterday, even when offline. As three whole days are
  // needed, the popup can first appear two days after that call.
  if (!GeneralDataManager::LastRateShowDate())
    GeneralDataManager::SetLastRateShowDate(now.AddDays(-1));
  if (!Is_Internet_Available() || _currentDayPlayedLevelCount < 2) return;
  const std::optional<LocalDateTime> last = GeneralDataManager::LastRateShowDate();
  if (!last) return;
  // The absolute difference is used, so a clock set back past the stored date still counts as time
  // passed. The cast below drops the fraction: 2.9 days count as 2 and are not enough.
  const double days = std::fabs(now.SecondsSince(*last)) / 86400.0;
  if (static_cast<int64_t>(days) < 3) return;
  // Stored before the popup opens, so the next wait begins whether or not the player rates.
  GeneralDataManager::SetLastRateShowDate(now);
  Show_Popup(Popup::RateUsPopUp, true);
}

bool GameManager::Is_Internet_Available() {
  return Services::App().Reachability() != NetworkReachability::kNotReachable;
}

GameManager::LockedItem GameManager::GetRandomLockedTheme() {
  using data::GeneralDataManager;
  using data::NamedSprite;
  const auto locked = [](const std::vector<NamedSprite>& thumbs,
                         const std::vector<int32_t>& owned) {
    std::vector<int32_t> out;
    for (const NamedSprite& thumb : thumbs) {
      // A thumbnail's name is its item number; one that does not parse as a number is skipped and
      // can never be offered.
      const std::optional<int32_t> index = data::ParsePlainDecimal(thumb.name);
      if (index && std::find(owned.begin(), owned.end(), *index) == owned.end())
        out.push_back(*index);
    }
    return out;
  };
  const std::vector<int32_t> lists[3] = {
      locked(GeneralDataManager::AllThemeThumb(), GeneralDataManager::PurchaseTheme()),
      locked(GeneralDataManager::AllBallThumb(), GeneralDataManager::PurchaseBall()),
      locked(GeneralDataManager::AllPinThumb(), GeneralDataManager::PurchasePin())};
  static constexpr const char* kKinds[3] = {"Bg", "Ball", "Pin"};
  // Draws the three kinds in random order and takes the first that has something locked, so a kind
  // with many items is not favoured over one with few. With the order 2, 0, 1 and every pin owned,
  // a theme is tried next.
  for (const int32_t kind : GenerateRandomNumberList(0, 3, 3)) {
    const std::vector<int32_t>& list = lists[kind];
    if (list.empty()) continue;
    const int pick = Random::Global().Range(0, static_cast<int>(list.size()));
    return {kKinds[kind], list[static_cast<size_t>(pick)]};
  }
  // Reached when nothing is locked in any list; the caller gets a default LockedItem.
  return {};
}

std::vector<int32_t> GameManager::GenerateRandomNumberList(int32_t min, int32_t max,
                                                           int32_t count) {
  return GenerateRandomNumberList(min, max, count, Random::Global());
}

std::vector<int32_t> GameManager::GenerateRandomNumberList(int32_t min, int32_t max, int32_t count,
                                                           Random& random) {
  std::vector<int32_t> drawn;
  if (count <= 0) return drawn;
  // Widened first, because the difference of two int32_t values can overflow, for example from
  // -2000000000 to 2000000000.
  const int64_t range = static_cast<int64_t>(max) - min;
  if (range <= 0) return drawn;
  if (count > range) {
    log::Warning("[GameManager] asked for " + std::to_string(count) + " distinct numbers from " +
                 std::to_string(min) + " to " + std::to_string(max) + ", which holds only " +
                 std::to_string(range) + "; returning them all");
    // Necessary for the loop below to end: it cannot find more distinct numbers than the range
    // holds.
    count = static_cast<int32_t>(range);
  }
  // Repeats are thrown away and drawn again, and max itself is excluded, so (0, 3, 3) gives 0, 1
  // and 2 in random order. Retries and searches grow with count, which suits short lists.
  while (static_cast<int32_t>(drawn.size()) < count) {
    const int32_t n = random.Range(min, max);
    if (std::find(drawn.begin(), drawn.end(), n) == drawn.end()) drawn.push_back(n);
  }
  return drawn;
}

GamePlayType CurrentGameType() {
  const GameManager* gm = GameManager::Instance();
  // Without a manager the game counts as practice, so IsTwoPlayerGame answers false.
  return gm != nullptr ? gm->CurrentGameType : GamePlayType::SinglePlayerOffline;
}

bool IsTwoPlayerGame() {
  return CurrentGameType() != GamePlayType::SinglePlayerOffline;
}

}  // namespace lb
