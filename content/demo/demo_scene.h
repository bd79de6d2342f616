// The demo scene: a small scene that shows the engine's loop working end to end (objects, a
// routine, a delayed call, a tween and a settings value), each step traced. It stays until the
// game's own scenes take over the launch.
#pragma once

namespace lb {
class World;

namespace content {
inline constexpr const char* kDemoSceneName = "Demo";
void RegisterDemoScene(World& world);
}  // namespace content
}  // namespace lb
