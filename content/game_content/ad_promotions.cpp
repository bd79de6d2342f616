/*
 * Turns the lists of looks into promotions by walking each kind in turn and pairing an item's name
 * with fixed texts and picture paths built from its index.
 */
#include "content/game_content/ad_promotions.h"

#include <string>

#include "content/lane_scene/lane_art.h"
#include "game/data/resource_folders.h"

namespace lb::content {
namespace {

// Joins with exactly one slash: "balls" and "balls/" with index 3 both give "balls/3". An empty
// folder gives just "3".
std::string ThumbPath(const char* folder, size_t index) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  return path + std::to_string(index);
}

// One promotion per item of a kind, `name_of(i)` naming item i of `count`.
template <class NameOf>
void AddKind(std::vector<AdContent>& out, size_t count, const char* folder, NameOf name_of,
             const char* suffix, const char* line, const char* action) {
  // The second picture wraps round: of three items, item 2 shows pictures 2 and 0, and a lone item
  // shows its own twice. With no items the loop never runs, so the remainder by zero is never
  // reached.
  for (size_t i = 0; i < count; ++i) {
    const std::string icon = ThumbPath(folder, i);
    out.push_back(AdContent{
        name_of(i) + suffix, line, action, icon, {icon, ThumbPath(folder, (i + 1) % count)}, ""});
  }
}

}  // namespace

std::vector<AdContent> AdPromotions(const looks::Looks& looks) {
  namespace folders = data::folders;
  std::vector<AdContent> promotions;
  AddKind(
      promotions, looks.themes.size(), folders::kThemeThumbs,
      [&](size_t i) { return looks.themes[i].name; }, " lane", "A new lane to roll on.", "GET IT");
  AddKind(
      promotions, looks.ball_designs.size(), folders::kBallThumbs,
      [&](size_t i) { return looks.ball_designs[i].name; }, " ball",
      "Hook it, spin it, strike with it.", "TRY IT");
  AddKind(
      promotions, looks.pin_sets.size(), folders::kPinThumbs,
      [&](size_t i) { return looks.pin_sets[i].name; }, " pins", "A fresh rack to knock down.",
      "SEE THEM");
  return promotions;
}

std::vector<AdContent> AdPromotions() {
  return AdPromotions(GameLooks());
}

}  // namespace lb::content
