// Small clips for the audio tests: constant levels and ramps whose samples are easy to predict.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace lb::test {

// A mono clip of `seconds` at 48 kHz holding `level` in every sample.
inline AudioClipPtr ConstantClip(double seconds, float level = 0.5f, std::string name = "const") {
  const auto frames = static_cast<std::size_t>(seconds * kAudioSampleRate + 0.5);
  return std::make_shared<const AudioClip>(std::move(name), kAudioSampleRate, 1,
                                           std::vector<float>(frames, level));
}

// A mono clip whose sample i is i / frames (a rising ramp).
inline AudioClipPtr RampClip(std::size_t frames, int rate = kAudioSampleRate) {
  std::vector<float> samples(frames);
  for (std::size_t i = 0; i < frames; ++i) samples[i] = static_cast<float>(i) / frames;
  return std::make_shared<const AudioClip>("ramp", rate, 1, std::move(samples));
}

}  // namespace lb::test
