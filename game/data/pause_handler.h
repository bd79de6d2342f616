// PauseHandler: what the player data store forwards background and foreground changes to.
//
// The match manager takes this on beside its component base. When the app goes to the background
// (true) or comes back (false), GeneralDataManager looks for an active component that is a
// PauseHandler with FindObjectOfType and calls SaveAndLoadOnPause before it saves the owned-item
// lists; with none nothing is forwarded.
#pragma once

namespace lb::data {

class PauseHandler {
 public:
  virtual ~PauseHandler() = default;
  virtual void SaveAndLoadOnPause(bool pauseStatus) = 0;
};

}  // namespace lb::data
