// ToastController: a short message on the persistent interface root. It fades in over 0.35 s,
// stays until 1.75 s after it started, fades out over 0.35 s (both linear) and destroys its own
// object: a toast lives 2.1 s. GameManager::MakeToast replaces a toast on screen with a new one.
#pragma once

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/time/routine.h"
#include "engine/ui/canvas_group.h"

namespace lb {

class ToastController : public Component {
 public:
  static constexpr float FadeSeconds = 0.35f;
  static constexpr float FadeOutAtSeconds = 1.75f;

  Ref<ui::CanvasGroup> thisGrp;

 protected:
  void Start() override;

 private:
  Routine Show();
};

}  // namespace lb
