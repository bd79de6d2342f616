// The game's scenes as the scene controller knows them. Each value's name is also the name its
// scene is registered and loaded under, and the value is its build index.
//
// Rules: the numbers are fixed (Intro is the first scene of the build, Home must be index 1).
// GamePlayMF (two players on one device) is registered but no operation loads it. The enumeration
// lives in lb::flow, apart from the engine's Scene class.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lb::flow {

enum class Scene : int32_t {
  Intro = 0,
  Home = 1,
  GamePlaySF = 2,
  GamePlayMF = 3,
  GamePlayMO = 4,
};
inline constexpr int kSceneCount = 5;

// "Intro", "Home", ...; "?" for a value outside the enumeration.
std::string_view SceneName(Scene scene);
// The value whose name is `name`, or nullopt.
std::optional<Scene> SceneFromName(std::string_view name);

}  // namespace lb::flow
