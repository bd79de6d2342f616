// The ball-select panel, its button and the two pin diagrams.
#include "content/lane_scene/lane_scene_parts.h"

namespace lb::content {

void BuildBallPanelUi(LaneSceneParts&) {}

}  // namespace lb::content
