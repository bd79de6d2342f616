// SceneObjectController: on the lane object itself. Dresses the lane in the player's chosen theme
// and pin look when the scene starts, lists the lane's pins and the two aiming aids for the other
// components, and points the camera rig at each new ball.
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
  // Replaces the singleton registration with the dressing (found by search).
  void OnCreated() override;
};

}  // namespace lb
