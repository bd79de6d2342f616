// The labels a score sheet is made of, as the scoring code hands them around: a player's 7 roll
// boxes, their 3 frame totals and the grand total are interface text labels owned by the lane
// scene's interface. Labels are weak references; a missing or destroyed label is skipped.
#pragma once

#include <vector>

#include "engine/object/ref.h"

namespace lb {
namespace ui {
class Text;
}

using TextLabel = Ref<ui::Text>;
using TextLabels = std::vector<TextLabel>;

}  // namespace lb
