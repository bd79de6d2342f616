#include "game/match/game_manager.h"

#include <cmath>
#include <optional>

#include "engine/core/trace.h"
#include "engine/platform/services.h"
#include "engine/time/clock.h"
#include "game/data/general_data_manager.h"

namespace lb {

const ui::Sprite* GameManager::OpponentProfile() const {
  const std::vector<ui::Sprite>& avatars = data::GeneralDataManager::ProfileSprite();
  if (OpponentProfileIndex < 0 || static_cast<size_t>(OpponentProfileIndex) >= avatars.size())
    return nullptr;
  return &avatars[static_cast<size_t>(OpponentProfileIndex)];
}

void GameManager::OnGameComplete() {
  ++completed_games_;
  Json totals = Json::array();
  if (totals_reader_ != nullptr) {
    for (int total : totals_reader_()) totals.push_back(total);
  }
  Trace::Emit("game_over", Json{{"type", GamePlayTypeName(CurrentGameType)}, {"totals", totals}});
}

void GameManager::Show_Rate_Popup() {
  using data::GeneralDataManager;
  if (GeneralDataManager::UserGiveRating()) return;
  ++_currentDayPlayedLevelCount;
  const LocalDateTime now = Clock::Current().Now();
  if (!GeneralDataManager::LastRateShowDate())
    GeneralDataManager::SetLastRateShowDate(now.AddDays(-1));
  if (!Is_Internet_Available() || _currentDayPlayedLevelCount < 2) return;
  const std::optional<LocalDateTime> last = GeneralDataManager::LastRateShowDate();
  if (!last) return;
  const double days = std::fabs(now.SecondsSince(*last)) / 86400.0;
  if (static_cast<int64_t>(days) < 3) return;
  GeneralDataManager::SetLastRateShowDate(now);
  Show_Popup(Popup::RateUsPopUp, true);
}

bool GameManager::Is_Internet_Available() {
  return Services::App().Reachability() != NetworkReachability::kNotReachable;
}

GamePlayType CurrentGameType() {
  const GameManager* gm = GameManager::Instance();
  return gm != nullptr ? gm->CurrentGameType : GamePlayType::SinglePlayerOffline;
}

bool IsTwoPlayerGame() {
  return CurrentGameType() != GamePlayType::SinglePlayerOffline;
}

}  // namespace lb
