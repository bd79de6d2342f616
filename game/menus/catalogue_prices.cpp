#include "game/menus/catalogue_prices.h"

#include <algorithm>
#include <limits>

namespace lb {
namespace {

constexpr int64_t kThemeStep = 300, kThemeBase = 200;
constexpr int64_t kBallStep = 200, kBallBase = 100;
constexpr int32_t kPinPrice = 200;

int32_t Clamped(int64_t price) {
  return static_cast<int32_t>(std::min<int64_t>(price, std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t CataloguePrice(data::ItemKind kind, size_t owned_count) {
  // A list of billions of entries is not a real record; the price only has to stay in range.
  const auto n = static_cast<int64_t>(std::min<size_t>(owned_count, 1u << 30));
  switch (kind) {
    case data::ItemKind::kTheme:
      return Clamped(kThemeStep * n + kThemeBase);
    case data::ItemKind::kBall:
      return Clamped(kBallStep * n + kBallBase);
    case data::ItemKind::kPin:
      break;
  }
  return kPinPrice;
}

}  // namespace lb
