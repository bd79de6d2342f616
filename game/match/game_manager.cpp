#include "game/match/game_manager.h"

#include "engine/core/trace.h"
#include "engine/object/world.h"

namespace lb {
namespace {
Ref<GameManager> g_instance;
}  // namespace

GameManager* GameManager::Instance() {
  return g_instance.get();
}

void GameManager::Awake() {
  if (g_instance && g_instance.get() != this) {
    World::Current().Destroy(&gameObject());
    return;
  }
  g_instance = Ref<GameManager>(this);
  World::Current().DontDestroyOnLoad(&gameObject());
}

void GameManager::OnDestroy() {
  if (g_instance.get() == this) g_instance.Reset();
}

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
