// The lane scene's key objects, handed from the scene builder to the builders of its interface
// parts (the score board, the heads-up display, the ball panel) so each can wire itself in.
#pragma once

#include "content/lane_scene/lane_art.h"
#include "game/match/game_play_type.h"

namespace lb {
class GameObject;
class World;
class GamePlayController;
class SceneObjectController;

namespace content {

struct LaneSceneParts {
  World* world = nullptr;
  GamePlayType type = GamePlayType::SinglePlayerOffline;
  const LaneArt* art = nullptr;
  GameObject* canvas = nullptr;     // the interface's root canvas
  GameObject* safe_area = nullptr;  // the panel inside the screen's safe area
  GameObject* gameplay = nullptr;   // the object with GamePlayController and the score sheets
  GamePlayController* flow = nullptr;
  SceneObjectController* scene = nullptr;
  GameObject* camera = nullptr;
};

// Each builds its part of the interface under parts.safe_area and wires it to the components.
void BuildScoreBoardUi(LaneSceneParts& parts);
void BuildLaneHud(LaneSceneParts& parts);
void BuildBallPanelUi(LaneSceneParts& parts);
// Dresses the lane in the chosen theme and pin look (fills SceneObjectController's lists).
void BuildLaneDressing(LaneSceneParts& parts);

}  // namespace content
}  // namespace lb
