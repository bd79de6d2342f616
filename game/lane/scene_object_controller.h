// SceneObjectController: on the lane object itself. Dresses the lane in the player's chosen theme
// and pin look when the scene starts, lists the lane's pins and the two aiming aids for the other
// components, and points the camera rig at each new ball.
//
// Rules: dressed once, when the component is created; a changed choice shows in the next lane
// scene. pinMat[CurrentPin] goes on every pin. Only when theme1Obj is non-empty is the theme
// applied: theme1Obj is shown exactly for theme 0, and the lane object's mesh and material become
// themeMesh / themeMat at CurrentTheme (an empty theme1Obj leaves the scene's lane as built).
#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "engine/render/render_handles.h"
#include "game/lane/singleton_component.h"

namespace lb {

class Pins;

class SceneObjectController : public SingletonComponent<SceneObjectController> {
 public:
  std::vector<render::MeshHandle> themeMesh;
  std::vector<ObjectRef> theme1Obj;
  std::vector<render::MaterialHandle> themeMat;
  std::vector<render::MaterialHandle> pinMat;
  ObjectRef spinIndicator;
  ObjectRef ballRotateObj;
  std::vector<ObjectRef> allPins;
  std::vector<Ref<Pins>> pins;
  ObjectRef ball;

  void SetBall(GameObject* ballTransform);

 protected:
  // Dresses the lane (instead of registering: Inst() finds this one by search). The indices are
  // the stored choices, read as 0 when they name no entry of these lists.
  void OnCreated() override;
};

}  // namespace lb
