// ATT_Controller: starts the launch on its first frame. RequestAuthorizationTracking shows no
// tracking-permission prompt (none exists on the desktop, and the game asks for none); it finds
// the scene's LaunchScreen and starts its splash.
#pragma once

#include "engine/object/component.h"

namespace lb {

class ATT_Controller : public Component {
 public:
  void RequestAuthorizationTracking();

 protected:
  void Start() override { RequestAuthorizationTracking(); }
};

}  // namespace lb
