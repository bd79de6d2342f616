// The player's chosen looks for the lane ("CurrentTheme", "CurrentPin", "CurrentBall").
#pragma once

namespace lb {

int CurrentLaneTheme();
int CurrentPinLook();
int CurrentBallDesign();

}  // namespace lb
