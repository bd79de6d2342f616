/*
 * Maps scenes to names and back through one table indexed by the enumeration's value.
 */
#include "game/flow/scene_types.h"

#include <array>

namespace lb::flow {
namespace {
// The order must follow the enumeration: GamePlaySF is 2, so its name sits at index 2. A swapped
// pair would load the wrong scene.
constexpr std::array<std::string_view, kSceneCount> kNames = {"Intro", "Home", "GamePlaySF",
                                                              "GamePlayMF", "GamePlayMO"};
}  // namespace

std::string_view SceneName(Scene scene) {
  const auto i = static_cast<int32_t>(scene);
  return i >= 0 && i < kSceneCount ? kNames[static_cast<size_t>(i)] : "?";
}

std::optional<Scene> SceneFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<Scene>(i);
  }
  return std::nullopt;
}

}  // namespace lb::flow
