// The score board and call-outs of the lane scene's interface.
#include "content/lane_scene/lane_scene_parts.h"

namespace lb::content {

void BuildScoreBoardUi(LaneSceneParts&) {}

}  // namespace lb::content
