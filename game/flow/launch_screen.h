// LaunchScreen: the splash of the launch scene. Load_Splash_Screen drives the progress slider to
// 100 over 7 s (linear), moving the ball picture onto `posObj` at every step; when the slider is
// full, LoadNextScreen sets the scene controller's current scene to Home and loads the scene of
// build index 1 at once, replacing the launch scene. A LaunchScreen that is switched off (its
// scene goes away) destroys its own object.
#pragma once

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/slider.h"

namespace lb {

class LaunchScreen : public Component {
 public:
  static constexpr float SplashSeconds = 7.0f;
  static constexpr float SliderEnd = 100.0f;
  static constexpr int HomeBuildIndex = 1;

  Ref<ui::Slider> launchSlider;
  ObjectRef posObj;
  ObjectRef ballImg;

  void Load_Splash_Screen();
  void LoadNextScreen();

 protected:
  void OnDisable() override;

 private:
  TweenHandle _launchTween;
};

}  // namespace lb
