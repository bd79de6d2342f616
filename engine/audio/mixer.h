// The software mixer that renders voices into the device's interleaved stereo float buffer.
//
// It runs on the audio thread and knows nothing of SDL. Apply() takes the latest snapshot from the
// main thread; Render() advances each voice's own sample cursor (resampling clips whose rate
// differs from the output) and sums them. Gain changes, voice removals and starts in the middle
// of a clip are ramped over a few milliseconds so nothing clicks; the sum is clamped to [-1, 1]. A
// voice whose clip is not ready yet (its samples still being made) keeps time silently and fades
// in once it is: the audio thread never waits for samples.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/audio/mix_snapshot.h"

namespace lb {

class Mixer {
 public:
  explicit Mixer(int output_rate);

  void Apply(const MixSnapshot& snapshot);
  // Writes `frames` stereo frames (2 * frames floats) to `out`.
  void Render(float* out, int frames);

  // Voices still making sound, including those fading out.
  std::size_t ActiveVoices() const { return voices_.size() + releasing_.size(); }

  // Frames over which a gain moves from 0 to full (about 5 ms at 48 kHz).
  static constexpr int kRampFrames = 240;

 private:
  struct Voice {
    VoiceId id = kNoVoice;
    AudioClipPtr clip;
    bool loop = false;
    double cursor = 0.0;  // in clip frames
    double step = 1.0;    // clip frames per output frame
    float volume = 1.0f;  // the voice's own volume, before the master volume
    float gain = 0.0f;    // the gain applied now, ramping towards volume * master
  };

  // Mixes one voice into out; returns false once it has nothing more to play.
  bool MixVoiceInto(Voice& voice, float* out, int frames) const;

  int output_rate_;
  float master_volume_ = 1.0f;
  std::vector<Voice> voices_;
  std::vector<Voice> releasing_;
  std::vector<Voice> scratch_;
};

}  // namespace lb
