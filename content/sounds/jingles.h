// The short musical cues: roll results ("Strike", "Spare", "Open") and match ends
// ("LevelComplete", "GameOver"), all in C major to sit with the home music. A strike is the
// biggest, a spare softer, an open frame modest; winning is bright, losing a falling slide.
#pragma once

#include "engine/audio/audio_clip.h"

namespace lb::sounds {

AudioClipPtr MakeStrikeFanfare();
AudioClipPtr MakeSpareFanfare();
AudioClipPtr MakeOpenFrame();
AudioClipPtr MakeVictoryJingle();
AudioClipPtr MakeLosingJingle();

}  // namespace lb::sounds
