// A sound clip: a name and float PCM samples in [-1, 1], mono or interleaved stereo.
//
// Clips are immutable once made and shared by every voice that plays them
// (AudioClipPtr). The game's clips are 48 kHz; the mixer resamples any other rate. A clip must have
// 1 or 2 channels, a positive sample rate and whole frames (a programmer error otherwise).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace lb {

inline constexpr int kAudioSampleRate = 48000;

class AudioClip {
 public:
  AudioClip(std::string name, int sample_rate, int channels, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int sample_rate() const { return sample_rate_; }
  int channels() const { return channels_; }
  // Interleaved samples: frame i, channel c is samples()[i * channels() + c].
  const std::vector<float>& samples() const { return samples_; }
  std::size_t frame_count() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  double length_seconds() const {
    return static_cast<double>(frame_count()) / static_cast<double>(sample_rate_);
  }

 private:
  std::string name_;
  int sample_rate_;
  int channels_;
  std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace lb
