/*
 * Acts on the object that carries the component, looking its Animator up at each call, so an
 * object without one is simply left as it is.
 */
#include "game/menus/general_anim_events.h"

#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace lb {

void GeneralAnimEvents::Disable_Animator_Component() {
  if (Animator* animator = gameObject().GetComponent<Animator>()) animator->SetEnabled(false);
}

void GeneralAnimEvents::Disable_This_Object() {
  gameObject().SetActive(false);
}

void GeneralAnimEvents::Destroy_This_Object() {
  World::Current().Destroy(&gameObject());
}

}  // namespace lb
