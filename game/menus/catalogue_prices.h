// What a locked catalogue item costs. Every locked item of a kind costs the same, and the price
// rises with each item of that kind the player owns (the starting item included):
//   themes 300 x owned + 200 (500 for the first theme bought, then 800, 1100 ...)
//   balls  200 x owned + 100 (300 for the first ball bought, then 500, 700 ...)
//   pins   200, always
// Items unlocked by a video count as owned too, so they raise the next price as well.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/data/owned_items.h"

namespace lb {

int32_t CataloguePrice(data::ItemKind kind, size_t owned_count);

}  // namespace lb
