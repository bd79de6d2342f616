// MainCanvasController: keeps the persistent interface root (toasts, flying coins) alive across
// scene changes, one copy only.
//
// When created it becomes `_instance` if there is none and marks its object to survive scene
// loads; a later copy (a scene that holds the root again) destroys its own object. The instance
// reads empty once its object is destroyed (engine/object/persistent_singleton.h).
#pragma once

#include "engine/object/persistent_singleton.h"

namespace lb {

class MainCanvasController : public PersistentSingleton<MainCanvasController> {
 public:
  // The living instance (`_instance`), or null.
  static MainCanvasController* instance() { return Instance(); }
};

}  // namespace lb
