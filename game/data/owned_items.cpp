#include "game/data/owned_items.h"

#include <algorithm>

namespace lb::data {
namespace {

using GDM = GeneralDataManager;

std::vector<int32_t>& OwnedList(ItemKind kind) {
  switch (kind) {
    case ItemKind::kBall:
      return GDM::PurchaseBall();
    case ItemKind::kPin:
      return GDM::PurchasePin();
    case ItemKind::kTheme:
      break;
  }
  return GDM::PurchaseTheme();
}

}  // namespace

std::string_view ItemKindName(ItemKind kind) {
  switch (kind) {
    case ItemKind::kBall:
      return "ball";
    case ItemKind::kPin:
      return "pin";
    case ItemKind::kTheme:
      break;
  }
  return "theme";
}

const std::vector<NamedSprite>& ItemThumbs(ItemKind kind) {
  switch (kind) {
    case ItemKind::kBall:
      return GDM::AllBallThumb();
    case ItemKind::kPin:
      return GDM::AllPinThumb();
    case ItemKind::kTheme:
      break;
  }
  return GDM::AllThemeThumb();
}

const std::vector<int32_t>& OwnedItems(ItemKind kind) {
  return OwnedList(kind);
}

bool OwnsItem(ItemKind kind, int32_t index) {
  const std::vector<int32_t>& owned = OwnedList(kind);
  return std::find(owned.begin(), owned.end(), index) != owned.end();
}

void AddOwnedItem(ItemKind kind, int32_t index) {
  OwnedList(kind).push_back(index);
  GDM::SaveData();
}

int32_t ItemInUse(ItemKind kind) {
  switch (kind) {
    case ItemKind::kBall:
      return GDM::CurrentBall();
    case ItemKind::kPin:
      return GDM::CurrentPin();
    case ItemKind::kTheme:
      break;
  }
  return GDM::CurrentTheme();
}

void SetItemInUse(ItemKind kind, int32_t index) {
  switch (kind) {
    case ItemKind::kBall:
      GDM::SetCurrentBall(index);
      return;
    case ItemKind::kPin:
      GDM::SetCurrentPin(index);
      return;
    case ItemKind::kTheme:
      GDM::SetCurrentTheme(index);
      return;
  }
}

}  // namespace lb::data
