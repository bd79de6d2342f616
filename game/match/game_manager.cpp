#include "game/match/game_manager.h"

#include "engine/core/trace.h"

namespace lb {

void GameManager::OnGameComplete() {
  ++completed_games_;
  Json totals = Json::array();
  if (totals_reader_ != nullptr) {
    for (int total : totals_reader_()) totals.push_back(total);
  }
  Trace::Emit("game_over", Json{{"type", GamePlayTypeName(CurrentGameType)}, {"totals", totals}});
}

GamePlayType CurrentGameType() {
  const GameManager* gm = GameManager::Instance();
  return gm != nullptr ? gm->CurrentGameType : GamePlayType::SinglePlayerOffline;
}

bool IsTwoPlayerGame() {
  return CurrentGameType() != GamePlayType::SinglePlayerOffline;
}

}  // namespace lb
