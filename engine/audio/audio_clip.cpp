#include "engine/audio/audio_clip.h"

#include <cassert>
#include <utility>

namespace lb {

AudioClip::AudioClip(std::string name, int sample_rate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sample_rate_(sample_rate > 0 ? sample_rate : kAudioSampleRate),
      channels_(channels == 2 ? 2 : 1),
      samples_(std::move(samples)) {
  assert(sample_rate > 0 && "a clip needs a positive sample rate");
  assert((channels == 1 || channels == 2) && "a clip is mono or stereo");
  assert(samples_.size() % static_cast<std::size_t>(channels_) == 0 && "a clip holds whole frames");
  // Release builds keep going with a usable clip rather than dividing by a bad channel count.
  samples_.resize(frame_count() * static_cast<std::size_t>(channels_));
}

}  // namespace lb
