// LoadingPanelController: the loading cover shown over a scene change. Once switched on it stays
// opaque for 1.2 s (the scene switch happens under it at 0.7 s), fades out over 0.35 s (linear)
// and switches its object off, so it is gone 1.55 s after it was shown. Switched off, it is opaque
// again for the next time. While it is on, the back key is ignored (GameManager).
#pragma once

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/canvas_group.h"

namespace lb {

class LoadingPanelController : public Component {
 public:
  static constexpr float OpaqueSeconds = 1.2f;
  static constexpr float FadeSeconds = 0.35f;

  Ref<ui::CanvasGroup> thisGrp;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  TweenHandle _fadeTween;
};

}  // namespace lb
