// The demo scene: a small showcase that shows the engine working end to end: a lit lane section
// with a ball and a pin casting shadows, a title and a label, a button and a slider, and the
// loop's parts (a routine, a delayed call, a tween and a settings value), each step traced.
//
// Pressing the button ("Roll!") rolls the ball and counts the presses on the label.
#pragma once

namespace lb {
class World;
namespace render {
class Renderer;
}

namespace content {
inline constexpr const char* kDemoSceneName = "Demo";
void RegisterDemoScene(World& world, render::Renderer& renderer);
}  // namespace content
}  // namespace lb
