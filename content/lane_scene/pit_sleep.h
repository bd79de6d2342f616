// PitSleep: gives the pins and the ball in play the pit's quick sleep while they lie in the pit
// and their own settings elsewhere, once a fixed step (the same rule the calibration program plays
// by, so the game's rolls cost what it measured).
#pragma once

#include "engine/object/component.h"

namespace lb::content {

class PitSleep : public Component {
 protected:
  void FixedUpdate() override;
};

}  // namespace lb::content
