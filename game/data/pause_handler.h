// PauseHandler: what the player data store forwards background and foreground changes to.
//
// The match manager derives from this. When the app goes to the background (true) or comes back
// (false), GeneralDataManager looks for an active PauseHandler with FindObjectOfType and calls
// SaveAndLoadOnPause before it saves the owned-item lists; with none nothing is forwarded.
#pragma once

#include "engine/object/component.h"

namespace lb::data {

class PauseHandler : public Component {
 public:
  virtual void SaveAndLoadOnPause(bool pauseStatus) = 0;
};

}  // namespace lb::data
