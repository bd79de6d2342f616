// A sound clip: a name and 16-bit PCM samples, mono or interleaved stereo.
//
// Clips are immutable once made and shared by every voice that plays them (AudioClipPtr). The
// game's clips are 48 kHz; the mixer resamples any other rate. A clip must have 1 or 2 channels, a
// positive sample rate and whole frames (a programmer error otherwise).
//
// A clip's length is known from the start; its samples are either given, or made the first time
// they are needed (synthesised, or read back from the disk cache, engine/core/disk_cache.h), so a
// run that never plays a sound (a headless one) never makes it, and its timing is the same either
// way. Rules for made samples:
// - samples() makes them on its first call, on whichever thread; concurrent callers wait for it.
// - Prepare() has them made on the background queue (engine/core/background_queue.h: one thread,
//   one clip after another); ready() says whether they are made, and a mixer on the audio thread
//   reads only a clip that is ready (it must never wait).
// - The maker must give exactly frames x channels samples: more are cut, fewer padded with
//   silence, with a logged error, so the length stays the one declared.
// - A clip with a cache key is looked for in the disk cache first and stored there once made.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace lb {

inline constexpr int kAudioSampleRate = 48000;

// A float sample in [-1, 1] as 16 bits (clamped; not finite counts as silence), and back.
int16_t ToPcm16(float sample);
constexpr float FromPcm16(int16_t sample) {
  return static_cast<float>(sample) / 32767.0f;
}
std::vector<int16_t> ToPcm16(std::span<const float> samples);

class AudioClip {
 public:
  using SampleMaker = std::function<std::vector<int16_t>()>;

  AudioClip(std::string name, int sample_rate, int channels, std::vector<int16_t> samples);
  // From float samples in [-1, 1], stored as 16 bits (ToPcm16).
  AudioClip(std::string name, int sample_rate, int channels, const std::vector<float>& samples);
  // Samples made when first needed, `frames` frames long.
  AudioClip(std::string name, int sample_rate, int channels, std::size_t frames, SampleMaker make,
            std::string cache_key = {});
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int sample_rate() const { return sample_rate_; }
  int channels() const { return channels_; }
  std::size_t frame_count() const { return frames_; }
  double length_seconds() const {
    return static_cast<double>(frames_) / static_cast<double>(sample_rate_);
  }

  // Interleaved samples: frame i, channel c is samples()[i * channels() + c].
  std::span<const int16_t> samples() const;
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  // Has `clip`'s samples made in the background, once, unless they are made already.
  static void Prepare(const std::shared_ptr<const AudioClip>& clip);
  // How many times the samples have been made (synthesised or loaded), for tests.
  int times_made() const { return times_made_.load(); }

 private:
  void Make() const;

  std::string name_;
  int sample_rate_;
  int channels_;
  std::size_t frames_;
  SampleMaker make_;
  std::string cache_key_;
  mutable std::once_flag made_;
  mutable std::atomic<bool> ready_{false};
  mutable std::atomic<int> times_made_{0};
  mutable std::vector<int16_t> samples_;
  mutable std::atomic<bool> queued_{false};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace lb
