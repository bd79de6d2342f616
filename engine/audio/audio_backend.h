// Where AudioSystem's voices end up: a sound device (SdlAudioBackend) or nowhere
// (NullAudioBackend, for headless runs and machines without a working device).
//
// A backend never decides when a voice starts or ends: AudioSystem does that on the main thread
// and submits a snapshot of the voices that should sound. Every call is made on the main thread.
#pragma once

#include <string_view>

#include "engine/audio/mix_snapshot.h"

namespace lb {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual std::string_view Name() const = 0;
  // True when samples really reach a device.
  virtual bool HasDevice() const = 0;
  // The voices to sound from now on (replaces the previous snapshot).
  virtual void Submit(MixSnapshot snapshot) = 0;
  // Pauses the device while the app is in the background.
  virtual void SetSuspended(bool suspended) = 0;
};

}  // namespace lb
