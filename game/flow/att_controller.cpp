/*
 * Hands the launch over to the scene's LaunchScreen; a scene without one starts no splash.
 */
#include "game/flow/att_controller.h"

#include "engine/object/world.h"
#include "game/flow/launch_screen.h"

namespace lb {

void ATT_Controller::RequestAuthorizationTracking() {
  if (LaunchScreen* launch = World::Current().FindObjectOfType<LaunchScreen>())
    launch->Load_Splash_Screen();
}

}  // namespace lb
