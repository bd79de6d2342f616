// The device backend: opens the default output with SDL audio (48 kHz stereo float; SDL converts
// to whatever the device wants) and mixes our voices in SDL's audio callback.
//
// Threading: the main thread only swaps a new snapshot into a mutex-guarded slot; the callback
// takes it with try_lock, so the audio thread never waits on the main thread (if the lock is busy
// it renders with the voices it already has). Snapshots are freed on the main thread. A clip whose
// samples are not made yet is made ready (AudioClip::Prepare) when it is first submitted.
// Open() fails softly: it logs one warning and returns null, and the caller runs silent.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/mixer.h"

namespace lb {

class SdlAudioBackend final : public AudioBackend {
 public:
  struct Options {
    int sample_rate = kAudioSampleRate;
    int buffer_frames = 1024;  // about 21 ms at 48 kHz
  };

  static std::unique_ptr<SdlAudioBackend> Open(const Options& options);
  static std::unique_ptr<SdlAudioBackend> Open() { return Open(Options{}); }
  ~SdlAudioBackend() override;

  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  std::string_view Name() const override { return "sdl"; }
  bool HasDevice() const override { return true; }
  void Submit(MixSnapshot snapshot) override;
  void SetSuspended(bool suspended) override;

  // The SDL driver in use ("pulseaudio", "alsa", "dummy", "disk", ...).
  const std::string& driver() const { return driver_; }
  // Stereo frames rendered by the callback so far.
  std::uint64_t frames_mixed() const { return frames_mixed_.load(std::memory_order_relaxed); }

  // Called by SDL on its audio thread.
  void RenderCallback(float* out, int frames);

 private:
  SdlAudioBackend(int output_rate, std::string driver);

  std::uint32_t device_ = 0;
  std::string driver_;
  Mixer mixer_;                 // audio thread only (after the device starts)
  MixSnapshot mixer_snapshot_;  // audio thread: the snapshot being rendered

  std::mutex mutex_;
  MixSnapshot incoming_;  // guarded by mutex_
  bool has_incoming_ = false;

  std::atomic<std::uint64_t> frames_mixed_{0};
};

}  // namespace lb
