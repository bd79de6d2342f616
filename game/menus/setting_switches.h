// The sound-effect and vibration switches that the home screen's settings popup and the lane's
// settings popup share: one layout of references and the same two operations, mixed into each
// popup's component (SettingSwitches<Base>).
//
// Rules: a click inverts its setting (SoundManager::IsSoundEffectsOn or IsVibrationOn, stored at
// once; nothing already playing is stopped or started), then both switches are redrawn: a switch
// shows toggleOn while its setting is on and toggleOff otherwise. They are drawn on the popup's
// first frame too. Trace: {"ev":"setting","key":"IsSoundEffectsOn"|"IsVibrationOn","value":bool}
// when a switch changes.
#pragma once

#include "engine/object/ref.h"
#include "engine/ui/image.h"

namespace lb {

struct SwitchPictures {
  const ui::Sprite* on;
  const ui::Sprite* off;
  ui::Image* sound;
  ui::Image* vibration;
};

// The two switches' operations, for SettingSwitches.
void FlipSoundEffects();
void FlipVibration();
void DrawSwitches(const SwitchPictures& pictures);

template <class Base>
class SettingSwitches : public Base {
 public:
  ui::Sprite toggleOn;
  ui::Sprite toggleOff;
  Ref<ui::Image> soundImage;
  Ref<ui::Image> vibrationImage;

  void OnSoundToggleClick() {
    FlipSoundEffects();
    SetToggle();
  }
  void OnVibrationToggleClick() {
    FlipVibration();
    SetToggle();
  }
  void SetToggle() {
    DrawSwitches({&toggleOn, &toggleOff, soundImage.get(), vibrationImage.get()});
  }

 protected:
  void Start() override { SetToggle(); }
};

}  // namespace lb
