#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lb {
namespace {

constexpr float kRampStep = 1.0f / static_cast<float>(Mixer::kRampFrames);

float MoveTowards(float value, float target) {
  if (value < target) return std::min(value + kRampStep, target);
  return std::max(value - kRampStep, target);
}

}  // namespace

Mixer::Mixer(int output_rate) : output_rate_(output_rate > 0 ? output_rate : kAudioSampleRate) {
  // Enough room that a normal scene never allocates on the audio thread.
  voices_.reserve(64);
  releasing_.reserve(64);
  scratch_.reserve(64);
}

void Mixer::Apply(const MixSnapshot& snapshot) {
  master_volume_ = snapshot.master_volume;
  scratch_.clear();
  // Both lists are in increasing id order, so one merge pass matches them.
  auto old = voices_.begin();
  for (const MixVoice& wanted : snapshot.voices) {
    if (!wanted.clip || wanted.clip->frame_count() == 0) continue;
    while (old != voices_.end() && old->id < wanted.id) releasing_.push_back(std::move(*old++));
    if (old != voices_.end() && old->id == wanted.id) {
      Voice kept = std::move(*old++);
      kept.volume = wanted.volume;
      kept.loop = wanted.loop;
      scratch_.push_back(std::move(kept));
      continue;
    }
    Voice fresh;
    fresh.id = wanted.id;
    fresh.clip = wanted.clip;
    fresh.loop = wanted.loop;
    fresh.volume = wanted.volume;
    fresh.step = static_cast<double>(wanted.clip->sample_rate()) / output_rate_;
    fresh.cursor = std::max(0.0, wanted.position_seconds) * wanted.clip->sample_rate();
    const double frames = static_cast<double>(wanted.clip->frame_count());
    if (fresh.loop) fresh.cursor = std::fmod(fresh.cursor, frames);
    // A clip heard from its first sample starts at full gain (its own attack shapes it); one
    // joined in the middle fades in so it does not click.
    fresh.gain = fresh.cursor < 0.5 ? fresh.volume * master_volume_ : 0.0f;
    scratch_.push_back(std::move(fresh));
  }
  while (old != voices_.end()) releasing_.push_back(std::move(*old++));
  voices_.swap(scratch_);
  scratch_.clear();
}

bool Mixer::MixVoiceInto(Voice& voice, float* out, int frames) const {
  const AudioClip& clip = *voice.clip;
  const std::size_t count = clip.frame_count();
  const double length = static_cast<double>(count);
  if (!clip.ready()) {
    // Its samples are still being made: it keeps time silently, and comes in (fading in, as a
    // voice joined in the middle does) once they are there.
    for (int i = 0; i < frames; ++i) {
      if (voice.cursor >= length) {
        if (!voice.loop) return false;
        voice.cursor = std::fmod(voice.cursor, length);
      }
      voice.cursor += voice.step;
    }
    voice.gain = 0.0f;
    return true;
  }
  const int16_t* data = clip.samples().data();
  const bool stereo = clip.channels() == 2;
  const float target = voice.volume * master_volume_;
  for (int i = 0; i < frames; ++i) {
    if (voice.cursor >= length) {
      if (!voice.loop) return false;
      voice.cursor = std::fmod(voice.cursor, length);
    }
    const std::size_t index = static_cast<std::size_t>(voice.cursor);
    const float frac = static_cast<float>(voice.cursor - static_cast<double>(index));
    std::size_t next = index + 1;
    const bool has_next = next < count || voice.loop;
    if (next >= count) next = 0;
    float left;
    float right;
    if (stereo) {
      left = FromPcm16(data[index * 2]);
      right = FromPcm16(data[index * 2 + 1]);
      if (frac > 0.0f) {
        const float next_left = has_next ? FromPcm16(data[next * 2]) : 0.0f;
        const float next_right = has_next ? FromPcm16(data[next * 2 + 1]) : 0.0f;
        left += (next_left - left) * frac;
        right += (next_right - right) * frac;
      }
    } else {
      left = FromPcm16(data[index]);
      if (frac > 0.0f) left += ((has_next ? FromPcm16(data[next]) : 0.0f) - left) * frac;
      right = left;
    }
    voice.gain = MoveTowards(voice.gain, target);
    out[i * 2] += left * voice.gain;
    out[i * 2 + 1] += right * voice.gain;
    voice.cursor += voice.step;
  }
  return true;
}

void Mixer::Render(float* out, int frames) {
  if (frames <= 0) return;
  std::fill(out, out + static_cast<std::size_t>(frames) * 2, 0.0f);
  for (Voice& voice : voices_) {
    // A finished one-shot stays listed (silent) until the main thread removes it.
    if (voice.cursor < static_cast<double>(voice.clip->frame_count()) || voice.loop) {
      MixVoiceInto(voice, out, frames);
    }
  }
  // Removed voices fade out over the ramp and are then dropped.
  for (Voice& voice : releasing_) {
    voice.volume = 0.0f;
    if (!MixVoiceInto(voice, out, frames)) voice.gain = 0.0f;
  }
  std::erase_if(releasing_, [](const Voice& v) { return v.gain <= 0.0f; });
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace lb
