// The silent backend: no device and no thread. Used with --headless and as the fallback when the
// sound device cannot be opened. Voices still start, advance and end exactly as with a device,
// because AudioSystem keeps that time on the main thread.
#pragma once

#include <cstdint>

#include "engine/audio/audio_backend.h"

namespace lb {

class NullAudioBackend final : public AudioBackend {
 public:
  std::string_view Name() const override { return "null"; }
  bool HasDevice() const override { return false; }
  void Submit(MixSnapshot snapshot) override;
  void SetSuspended(bool) override {}

  // The number of voices in the last snapshot (for tests).
  std::size_t last_voice_count() const { return last_voice_count_; }

 private:
  std::size_t last_voice_count_ = 0;
};

}  // namespace lb
