/*
 * Lets callers treat themes, balls and pins alike by sending each call through a table of
 * GeneralDataManager's static accessors. Record picks the row for a kind and the other functions
 * call its pointers. No item state is kept here, so both interfaces see the same lists.
 */
#include "game/data/owned_items.h"

#include <algorithm>

namespace lb::data {
namespace {

using GDM = GeneralDataManager;

// Where the record keeps each kind, in kind order.
struct KindRecord {
  std::string_view name;
  std::vector<NamedSprite>& (*thumbs)();
  std::vector<int32_t>& (*owned)();
  int32_t (*in_use)();
  void (*set_in_use)(int32_t);
};

const KindRecord& Record(ItemKind kind) {
  // Rows must follow the ItemKind numbers, as the kind is the index: kPin is 2 and takes the third
  // row.
  static const KindRecord records[kItemKindCount] = {
      {"theme", &GDM::AllThemeThumb, &GDM::PurchaseTheme, &GDM::CurrentTheme,
       &GDM::SetCurrentTheme},
      {"ball", &GDM::AllBallThumb, &GDM::PurchaseBall, &GDM::CurrentBall, &GDM::SetCurrentBall},
      {"pin", &GDM::AllPinThumb, &GDM::PurchasePin, &GDM::CurrentPin, &GDM::SetCurrentPin},
  };
  const auto i = static_cast<size_t>(kind);
  // A negative kind becomes a huge size_t, so one comparison catches both ends; either way the
  // theme row is used.
  return records[i < static_cast<size_t>(kItemKindCount) ? i : 0];
}

}  // namespace

std::string_view ItemKindName(ItemKind kind) {
  return Record(kind).name;
}

const std::vector<NamedSprite>& ItemThumbs(ItemKind kind) {
  return Record(kind).thumbs();
}

const std::vector<int32_t>& OwnedItems(ItemKind kind) {
  return Record(kind).owned();
}

bool OwnsItem(ItemKind kind, int32_t index) {
  const std::vector<int32_t>& owned = OwnedItems(kind);
  return std::find(owned.begin(), owned.end(), index) != owned.end();
}

void AddOwnedItem(ItemKind kind, int32_t index) {
  // The append must come first, because SaveData writes the lists as they stand in memory.
  Record(kind).owned().push_back(index);
  GDM::SaveData();
}

int32_t ItemInUse(ItemKind kind) {
  return Record(kind).in_use();
}

void SetItemInUse(ItemKind kind, int32_t index) {
  Record(kind).set_in_use(index);
}

}  // namespace lb::data
