// The three kinds of catalogue item (lane themes, balls, pin sets) seen through one interface: for
// each kind its thumbnails, its owned list and its item in use, as the player record keeps them.
//
// Rules:
// - The kinds are numbered in the catalogue's tab order (theme 0, ball 1, pin 2).
// - AddOwnedItem is the way an item becomes owned: it appends the index to the kind's owned list
//   (no duplicate test: callers grant only locked items) and writes the three owned lists to the
//   settings store at once, in their stored form, so a purchase or a prize survives a crash or a
//   killed process. The lists are still written at the trips to the background and at quit.
// - SetItemInUse writes its settings key at once, as every property of the record does.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/data/general_data_manager.h"

namespace lb::data {

enum class ItemKind : int32_t { kTheme = 0, kBall = 1, kPin = 2 };
inline constexpr int kItemKindCount = 3;
inline constexpr ItemKind kItemKinds[kItemKindCount] = {ItemKind::kTheme, ItemKind::kBall,
                                                        ItemKind::kPin};

// "theme", "ball" or "pin": the kind's name in the trace.
std::string_view ItemKindName(ItemKind kind);

const std::vector<NamedSprite>& ItemThumbs(ItemKind kind);
const std::vector<int32_t>& OwnedItems(ItemKind kind);
bool OwnsItem(ItemKind kind, int32_t index);
void AddOwnedItem(ItemKind kind, int32_t index);

int32_t ItemInUse(ItemKind kind);
void SetItemInUse(ItemKind kind, int32_t index);

}  // namespace lb::data
