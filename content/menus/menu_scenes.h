// The menu scenes built in code: "Intro" (build index 0), the launch with its splash, and "Home"
// (build index 1), the home scene the menus stand on; with the menus' templates.
//
// Intro: the night-lane backdrop, the game's title, the progress slider with a ball rolling along
// its end (LaunchScreen) and ATT_Controller, which starts the 7-second splash on the first frame;
// then the home scene. Home: the backdrop; the home screen itself lives on the persistent root and
// is switched on when the scene is built. Both make the persistent root when they are the first
// scene of a run.
#pragma once

namespace lb {
class World;
namespace render {
class Renderer;
}

namespace content {

inline constexpr const char* kIntroScene = "Intro";
inline constexpr const char* kHomeScene = "Home";

// Paints the menus' pictures on `renderer` (once), registers the two scenes and the templates.
void RegisterMenuScenes(World& world, render::Renderer& renderer);

}  // namespace content
}  // namespace lb
