// SceneController: the one component every other part asks for a scene change. It remembers which
// scene is current and switches scenes with or without the loading cover.
//
// Rules:
// - One instance for the run (the first to wake; a later copy destroys itself), surviving scene
//   loads. It starts with currentScene = Home, as the launch goes home before anything reads it;
//   when the run starts straight in a lane scene or the home scene (--scene), it takes that
//   scene instead, so the back key and the match's catch-up see where they really are.
// - LoadScene: show the loading cover (GameManager::Enable_Loading_Panel), wait 0.7 s, call
//   onstartSceneLoad, ask the engine to unload the current scene, set currentScene, then load the
//   new scene in the background in single mode and call afterSceneLoad once it has loaded.
//   LoadGamePlay: the same without the cover and with a 0.1 s wait. Requests are not queued or
//   refused: each starts its own routine.
// - GoTo_GamePlayScene_At_SplashOff returns home: LoadScene(Home) whose completion closes every
//   popup, switches the screen to Home and activates the home screen object.
// - Trace: {"ev":"scene_request","name":...,"cover":true|false} on every request.
#pragma once

#include <functional>

#include "engine/object/persistent_singleton.h"
#include "engine/time/routine.h"
#include "game/flow/scene_types.h"

namespace lb {

class SceneController : public PersistentSingleton<SceneController> {
 public:
  using Scene = flow::Scene;

  static constexpr float CoverWaitSeconds = 0.7f;
  static constexpr float GamePlayWaitSeconds = 0.1f;

  Scene currentScene = flow::Scene::Home;

  void LoadScene(Scene sceneToLoad, std::function<void()> onstartSceneLoad = {},
                 std::function<void()> afterSceneLoad = {});
  void LoadGamePlay(Scene sceneToLoad, std::function<void()> onstartSceneLoad = {},
                    std::function<void()> afterSceneLoad = {});
  void GoTo_GamePlayScene_At_SplashOff();

 protected:
  void AwakeAsInstance() override;

 private:
  Routine ChangeScene(Scene sceneToLoad, bool withCover, std::function<void()> onstartSceneLoad,
                      std::function<void()> afterSceneLoad);
};

// The current scene as the scene controller has it (Home when there is none).
flow::Scene CurrentScene();

}  // namespace lb
