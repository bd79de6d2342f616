/*
 * Notes how many voices each snapshot holds and discards the rest.
 */
#include "engine/audio/null_audio_backend.h"

namespace lb {

void NullAudioBackend::Submit(MixSnapshot snapshot) {
  last_voice_count_ = snapshot.voices.size();
}

}  // namespace lb
