/*
 * Applies the stored looks to the lane's renderers once at creation, pins first and then the
 * theme, and later passes each new ball to the camera components. The two halves share no state:
 * dressing reads the settings, while SetBall only updates references.
 */
#include "game/lane/scene_object_controller.h"

#include <algorithm>

#include "engine/graphics/scene_components.h"
#include "engine/object/game_object.h"
#include "game/lane/bowling_camera_controller.h"
#include "game/lane/camera_rotate.h"
#include "game/lane/looks_choice.h"

namespace lb {

void SceneObjectController::OnCreated() {
  // The pin look goes on every pin.
  if (!pinMat.empty()) {
    // The list is not empty here, so the answer is always a valid index into it.
    const render::MaterialHandle look = pinMat[static_cast<size_t>(CurrentPinLook(pinMat.size()))];
    for (const ObjectRef& ref : allPins) {
      if (GameObject* p = ref.get()) {
        for (MeshRenderer* r : p->GetComponentsInChildren<MeshRenderer>(true)) r->material = look;
      }
    }
  }
  // A lane without its own theme pieces keeps the mesh and material it was built with.
  if (theme1Obj.empty()) return;
  // The longer list sets the range, so the two may differ in length. With 3 meshes and 5
  // materials, theme 4 is accepted: the lane takes material 4 and keeps its built mesh, which is
  // why each list is checked again below.
  const size_t themes = std::max(themeMesh.size(), themeMat.size());
  const int theme = CurrentLaneTheme(themes);
  for (const ObjectRef& ref : theme1Obj) {
    if (GameObject* o = ref.get()) o->SetActive(theme == 0);
  }
  const size_t t = static_cast<size_t>(theme);
  if (MeshRenderer* lane = gameObject().GetComponent<MeshRenderer>()) {
    if (t < themeMesh.size()) lane->mesh = themeMesh[t];
    if (t < themeMat.size()) lane->material = themeMat[t];
  }
}

void SceneObjectController::SetBall(GameObject* ballTransform) {
  // A null ball clears the reference, and the empty reference is passed on too, so the camera
  // components do not keep the previous ball.
  ball = ballTransform != nullptr ? ballTransform->ref() : ObjectRef();
  if (auto* cam = Bowling_CameraController::Inst()) cam->Ball = ball;
  if (auto* rotate = CameraRotate::Inst()) rotate->Target = ball;
}

}  // namespace lb
