/*
 * Plays one clip at a time by holding the id of a voice in the current audio system. Volume
 * changes reach a voice already started, while the loop flag and start time are read only when
 * play begins. The id isn't cleared when a voice ends by itself, so the queries ask the system
 * whether it still exists.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"

namespace lb {
namespace {

float Clamp01(float value) {
  if (!(value > 0.0f)) return 0.0f;  // also catches NaN
  return std::min(value, 1.0f);
}

}  // namespace

void AudioSource::SetVolume(float volume) {
  volume_ = Clamp01(volume);
  if (voice_ == kNoVoice) return;
  if (AudioSystem* audio = AudioSystem::Current()) audio->SetVolume(voice_, volume_);
}

void AudioSource::SetTime(float seconds) {
  start_time_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
}

void AudioSource::PlayDelayed(float seconds) {
  // Stopping comes before the checks, so a refused play still ends the previous sound.
  Stop();
  if (!isActiveAndEnabled()) {
    log::Warning("AudioSource: cannot play on the disabled source of '" + gameObject().name() +
                 "'");
    return;
  }
  AudioSystem* audio = AudioSystem::Current();
  if (audio == nullptr) {
    log::Warning("AudioSource: no audio system; '" + gameObject().name() + "' stays silent");
    return;
  }
  PlayParams params;
  params.volume = volume_;
  params.loop = loop_;
  params.delay = seconds;
  params.start_position = start_time_;
  // AudioSystem logs a missing or empty clip and returns kNoVoice.
  voice_ = audio->Play(clip_, params);
}

void AudioSource::Stop() {
  if (voice_ == kNoVoice) return;
  if (AudioSystem* audio = AudioSystem::Current()) audio->Stop(voice_);
  voice_ = kNoVoice;
}

bool AudioSource::isPlaying() const {
  const AudioSystem* audio = AudioSystem::Current();
  return voice_ != kNoVoice && audio != nullptr && audio->Exists(voice_);
}

bool AudioSource::isScheduled() const {
  const AudioSystem* audio = AudioSystem::Current();
  return voice_ != kNoVoice && audio != nullptr && audio->IsScheduled(voice_);
}

float AudioSource::time() const {
  // Without a live voice this is the start time set for the next play. Past this line isPlaying
  // has shown that a current system exists.
  if (!isPlaying()) return start_time_;
  return static_cast<float>(AudioSystem::Current()->Position(voice_));
}

}  // namespace lb
