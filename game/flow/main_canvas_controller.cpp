/*
 * Keeps one interface root across scene loads: the first to wake claims `_instance`, and later
 * copies destroy themselves.
 */
#include "game/flow/main_canvas_controller.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace lb {

Ref<MainCanvasController> MainCanvasController::_instance;

void MainCanvasController::Awake() {
  if (MainCanvasController* living = _instance.get(); living != nullptr && living != this) {
    World::Current().Destroy(&gameObject());
    return;
  }
  _instance = Ref<MainCanvasController>(this);
  World::Current().DontDestroyOnLoad(&gameObject());
}

void MainCanvasController::OnDestroy() {
  // A rejected copy is destroyed too, and must not clear the living instance.
  if (_instance.get() == this) _instance.Reset();
}

}  // namespace lb
