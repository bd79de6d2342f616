// The game's short effects, synthesised: interface click, ball roll, pin clatter, clock tick,
// alert, drum roll, wheel ratchet and coin. Each call builds the clip afresh and gives the same
// samples every time. "Time" and "Roll" are loops: their length is one cycle and their tails wrap
// round to the start.
#pragma once

#include "engine/audio/audio_clip.h"

namespace lb::sounds {

AudioClipPtr MakeClick();
AudioClipPtr MakeBallRoll();
AudioClipPtr MakePinClatter();
AudioClipPtr MakeClockTick();
AudioClipPtr MakeAlert();
AudioClipPtr MakeDrumRoll();
AudioClipPtr MakeWheelRatchet();
AudioClipPtr MakeCoin();

}  // namespace lb::sounds
