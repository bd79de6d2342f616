// The lane scene's heads-up display: player panels, timer, turn banner, tutorial and buttons.
#include "content/lane_scene/lane_scene_parts.h"

namespace lb::content {

void BuildLaneHud(LaneSceneParts&) {}

}  // namespace lb::content
