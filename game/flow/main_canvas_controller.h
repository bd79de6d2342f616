// MainCanvasController: keeps the persistent interface root (toasts, flying coins) alive across
// scene changes, one copy only.
//
// When created it becomes `_instance` if there is none and marks its object to survive scene
// loads; a later copy (a scene that holds the root again) destroys its own object. The instance
// reads empty once its object is destroyed.
#pragma once

#include "engine/object/component.h"
#include "engine/object/ref.h"

namespace lb {

class MainCanvasController : public Component {
 public:
  static MainCanvasController* instance() { return _instance.get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static Ref<MainCanvasController> _instance;
};

}  // namespace lb
