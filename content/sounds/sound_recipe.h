// A synthesised sound as the game knows it before anything is made: its name (the catalogue's id),
// its length, and the function that makes its samples. The catalogue turns each recipe into a clip
// whose samples are made the first time they are needed, so lengths (and every timing that follows
// from them) never wait for synthesis, and a run that plays nothing synthesises nothing.
//
// Rules: `make` gives interleaved stereo 16-bit samples at 48 kHz, exactly FramesFor(seconds)
// frames long (a test holds every recipe to it), the same samples on every call. Clips of recipes
// are kept in the disk cache under "sound-<name>".
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "content/sounds/synth.h"
#include "engine/audio/audio_clip.h"

namespace lb::sounds {

struct SoundRecipe {
  const char* name;
  double seconds;
  std::vector<int16_t> (*make)();

  std::size_t frames() const { return FramesFor(seconds); }
};

// A clip of `recipe` whose samples are made when first needed.
AudioClipPtr DeferredClip(const SoundRecipe& recipe);

}  // namespace lb::sounds
