/*
 * Wraps a recipe as a stereo clip of known length, handing over its generator instead of samples.
 */
#include "content/sounds/sound_recipe.h"

#include <memory>
#include <string>

namespace lb::sounds {

AudioClipPtr DeferredClip(const SoundRecipe& recipe) {
  return std::make_shared<const AudioClip>(recipe.name, kRate, 2, recipe.frames(), recipe.make,
                                           std::string("sound-") + recipe.name);
}

}  // namespace lb::sounds
