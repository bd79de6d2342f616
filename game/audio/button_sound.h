// ButtonSound: gives a button the click sound. When created it adds one listener to the button's
// click event that plays "Click" (not looping, no delay) if a sound manager exists.
#pragma once

#include "engine/object/component.h"

namespace lb::audio {

class ButtonSound : public Component {
 protected:
  void Awake() override;
};

}  // namespace lb::audio
