// The turn banner's animator controller: "Hidden" by default; the trigger "PlayerTurn" plays the
// player's line (state tagged "PlayerAnim"), "OpponentTurn" the opponent's ("OpponentAnim"). Each
// pops the banner in, holds it, then shrinks it to a badge that stays for the turn. The clips
// drive the banner's scale and which of its two labels ("Turn1", "Turn2") is shown.
#pragma once

#include <memory>

#include "engine/anim/animator_controller.h"

namespace lb::content {

std::shared_ptr<const AnimatorController> TurnBannerController();

}  // namespace lb::content
