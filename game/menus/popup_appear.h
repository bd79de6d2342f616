// PopupAppear: how a popup comes onto the screen. On its first frame the popup's group fades in
// over 0.2 s while its panel grows from 0.9 to its size with a slight overshoot, so popups slide
// and fade in rather than pop. It changes nothing a popup's own logic reads.
#pragma once

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/ui/canvas_group.h"

namespace lb {

class PopupAppear : public Component {
 public:
  static constexpr float FadeSeconds = 0.2f;
  static constexpr float GrowSeconds = 0.28f;
  static constexpr float StartScale = 0.9f;

  Ref<ui::CanvasGroup> group;
  ObjectRef panel;

 protected:
  void Start() override;
};

}  // namespace lb
