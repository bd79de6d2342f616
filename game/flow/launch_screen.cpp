/*
 * Runs the timed splash and then leaves the launch scene. One linear tween drives the slider, and
 * its callbacks move the ball picture and finally call LoadNextScreen, which records Home before
 * loading it. Disabling the component also kills the tween.
 */
#include "game/flow/launch_screen.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/ui_tweens.h"
#include "game/flow/scene_controller.h"

namespace lb {

void LaunchScreen::Load_Splash_Screen() {
  ui::Slider* slider = launchSlider.get();
  // Without a slider there is no tween whose completion could move the launch on.
  if (slider == nullptr) {
    log::Warning("[LaunchScreen] no progress slider; going home at once");
    LoadNextScreen();
    return;
  }
  // The callbacks hold a Ref instead of `this` and check it on each call, so a tween step after
  // the component is gone does nothing.
  const Ref<LaunchScreen> self(this);
  _launchTween = ui::TweenValue(*slider, SliderEnd, SplashSeconds)
                     .SetEase(Ease::kLinear)
                     .OnUpdate([self] {
                       LaunchScreen* screen = self.get();
                       if (screen == nullptr) return;
                       GameObject* ball = screen->ballImg.get();
                       const GameObject* pos = screen->posObj.get();
                       if (ball != nullptr && pos != nullptr)
                         ball->transform().SetPosition(pos->transform().position());
                     })
                     .OnComplete([self] {
                       if (LaunchScreen* screen = self.get()) screen->LoadNextScreen();
                     });
}

void LaunchScreen::LoadNextScreen() {
  _launchTween.Kill();
  // The controller must read Home from here on, because its next scene change unloads whatever
  // currentScene names.
  if (SceneController* controller = SceneController::Instance())
    controller->currentScene = flow::Scene::Home;
  World& world = World::Current();
  const std::optional<std::string> home = world.SceneNameForIndex(HomeBuildIndex);
  if (!home) {
    log::Error("[LaunchScreen] no scene has build index 1; the launch cannot go home");
    return;
  }
  world.LoadScene(*home);
}

void LaunchScreen::OnDisable() {
  _launchTween.Kill();
  World::Current().Destroy(&gameObject());
}

}  // namespace lb
