// The lane's dressing: the chosen theme's lane surface and decoration, and the pin look.
#include "content/lane_scene/lane_scene_parts.h"

namespace lb::content {

void BuildLaneDressing(LaneSceneParts&) {}

}  // namespace lb::content
