// LayoutElement: overrides what layout groups and fitters read from an object.
//
// preferredWidth/Height below 0 mean "not set" (the graphics' own preferred size is used).
// ignoreLayout takes the object out of its parent's layout group (it keeps its own rect).
#pragma once

#include "engine/object/component.h"

namespace lb::ui {

class LayoutElement : public Component {
 public:
  bool ignoreLayout() const { return ignore_; }
  void SetIgnoreLayout(bool ignore) { ignore_ = ignore; }
  float preferredWidth() const { return preferred_width_; }
  void SetPreferredWidth(float w) { preferred_width_ = w; }
  float preferredHeight() const { return preferred_height_; }
  void SetPreferredHeight(float h) { preferred_height_ = h; }

 private:
  bool ignore_ = false;
  float preferred_width_ = -1.0f;
  float preferred_height_ = -1.0f;
};

}  // namespace lb::ui
