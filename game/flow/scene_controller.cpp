/*
 * Runs scene changes as routines and keeps currentScene in step with them. LoadScene and
 * LoadGamePlay differ just in the cover flag they pass to ChangeScene, which does the waiting, the
 * callbacks and the swap. The free function CurrentScene gives other code the same state without
 * needing a controller.
 */
#include "game/flow/scene_controller.h"

#include <string>
#include <utility>

#include "engine/core/trace.h"
#include "engine/object/scene.h"
#include "engine/object/world.h"
#include "game/match/game_manager.h"

namespace lb {

void SceneController::AwakeAsInstance() {
  // A run started straight in the home scene or a lane scene is already there; the launch scene
  // keeps Home, where the splash goes next.
  if (const lb::Scene* active = World::Current().ActiveScene()) {
    // An active scene whose name is not in the table gives nullopt, which also leaves currentScene
    // at Home.
    if (const std::optional<flow::Scene> scene = flow::SceneFromName(active->name());
        scene && *scene != flow::Scene::Intro) {
      currentScene = *scene;
    }
  }
}

void SceneController::LoadScene(Scene sceneToLoad, std::function<void()> onstartSceneLoad,
                                std::function<void()> afterSceneLoad) {
  StartRoutine(
      ChangeScene(sceneToLoad, true, std::move(onstartSceneLoad), std::move(afterSceneLoad)));
}

void SceneController::LoadGamePlay(Scene sceneToLoad, std::function<void()> onstartSceneLoad,
                                   std::function<void()> afterSceneLoad) {
  StartRoutine(
      ChangeScene(sceneToLoad, false, std::move(onstartSceneLoad), std::move(afterSceneLoad)));
}

void SceneController::GoTo_GamePlayScene_At_SplashOff() {
  // The work on the popups and the home screen waits for the load to complete, and the manager is
  // looked up at that point, not when the request is made.
  LoadScene(flow::Scene::Home, {}, [] {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr) return;
    gm->HideAllPopUp();
    gm->Show_Screen(data::Screen::Home);
    // Show_Screen does nothing when the screen already reads Home, so the object is switched on
    // in any case.
    if (GameObject* home = gm->homeScreen.get()) home->SetActive(true);
  });
}

Routine SceneController::ChangeScene(Scene sceneToLoad, bool withCover,
                                     std::function<void()> onstartSceneLoad,
                                     std::function<void()> afterSceneLoad) {
  Trace::Emit("scene_request",
              Json{{"name", std::string(flow::SceneName(sceneToLoad))}, {"cover", withCover}});
  if (withCover) {
    if (GameManager* gm = GameManager::Instance()) gm->Enable_Loading_Panel();
  }
  // The cover needs time on screen before the swap starts beneath it; a request without a cover
  // waits just 0.1 s.
  co_await WaitForSeconds{withCover ? CoverWaitSeconds : GamePlayWaitSeconds};
  if (onstartSceneLoad) onstartSceneLoad();
  World& world = World::Current();
  // currentScene must still name the old scene here, so it is overwritten after this call. It is
  // read after the wait: if two requests overlap, the later one to resume unloads the scene the
  // earlier one made current.
  world.UnloadSceneAsync(flow::SceneName(currentScene));
  currentScene = sceneToLoad;
  world.LoadSceneAsync(flow::SceneName(sceneToLoad), LoadSceneMode::kSingle,
                       std::move(afterSceneLoad));
}

flow::Scene CurrentScene() {
  const SceneController* controller = SceneController::Instance();
  return controller != nullptr ? controller->currentScene : flow::Scene::Home;
}

}  // namespace lb
