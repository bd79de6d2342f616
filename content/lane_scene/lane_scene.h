// The lane scenes built in code: "GamePlaySF" (practice), "GamePlayMO" (match) and "GamePlayMF"
// (two players on one device, never loaded), with the ball template ("Ball", addressable as
// "BallTemplate").
//
// The scene holds the lane to the game's coordinates (content/lane's layout: static colliders for
// every piece, visuals over them), the ten pins, the far-end pin counter, the camera at the
// throwing viewpoint, the light, the aiming aids and the turn flow's objects. The long-lived
// managers and the persistent interface (content/menus/persistent_root.h) are made here when a
// lane scene is the first scene of a run.
#pragma once

namespace lb {
class World;
class AssetLoader;
namespace render {
class Renderer;
}

namespace content {

inline constexpr const char* kPracticeScene = "GamePlaySF";
inline constexpr const char* kTwoPlayerScene = "GamePlayMF";
inline constexpr const char* kMatchScene = "GamePlayMO";
inline constexpr const char* kBallTemplate = "Ball";
inline constexpr const char* kBallAddress = "BallTemplate";

// Creates the scenes' meshes, textures and materials on `renderer` (once) and registers the scenes,
// the ball template and its address. The renderer must outlive the scenes.
void RegisterLaneScenes(World& world, AssetLoader& loader, render::Renderer& renderer);

}  // namespace content
}  // namespace lb
