// GeneralAnimEvents: small operations that animation events of any object call: switch off the
// animator on the same object, deactivate the object, or destroy it.
#pragma once

#include "engine/object/component.h"

namespace lb {

class GeneralAnimEvents : public Component {
 public:
  void Disable_Animator_Component();
  void Disable_This_Object();
  void Destroy_This_Object();
};

}  // namespace lb
