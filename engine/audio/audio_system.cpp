/*
 * Keeps the list of voices on the main thread as the authority on what plays and how far along it
 * is. Play appends a voice, Update moves its delay and position forward and drops finished
 * one-shots, and the other calls look voices up by id. Changes that can be heard go through
 * SubmitToBackend, which sends the backend a complete snapshot of the started voices. Nothing
 * flows back from the backend, so timing depends only on the steps passed to Update.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/log.h"

namespace lb {
namespace {

// In seconds, about 0.0000104; it absorbs the rounding left when many frame steps are summed.
constexpr double kTimeTolerance = 0.5 / kAudioSampleRate;

float ClampVolume(float volume) {
  if (!(volume > 0.0f)) return 0.0f;  // also catches NaN
  return std::min(volume, 1.0f);
}

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  // Replacing a null backend here means backend_ is never null, so the other methods call it
  // unchecked.
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
}

AudioSystem::~AudioSystem() = default;

std::unique_ptr<AudioSystem> AudioSystem::CreateHeadless() {
  return std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>());
}

std::unique_ptr<AudioSystem> AudioSystem::CreateWithDevice() {
  // Open() has already logged why when it returns null; the constructor falls back to silence.
  return std::make_unique<AudioSystem>(SdlAudioBackend::Open());
}

VoiceId AudioSystem::Play(const AudioClipPtr& clip, const PlayParams& params) {
  if (!clip) {
    log::Warning("Audio: Play without a clip; nothing plays");
    return kNoVoice;
  }
  const double length = clip->length_seconds();
  // An empty clip must be refused before the fmod below, since a length of 0 would make the
  // position NaN.
  if (clip->frame_count() == 0) {
    log::Warning("Audio: clip '" + clip->name() + "' is empty; nothing plays");
    return kNoVoice;
  }
  double start = std::isfinite(params.start_position) ? std::max(0.0f, params.start_position) : 0.0;
  if (params.loop) {
    // A loop accepts a start beyond its end by wrapping it: 2.5 s into a 1 s clip starts at 0.5 s.
    start = std::fmod(start, length);
  } else if (start >= length - kTimeTolerance) {
    log::Warning("Audio: start position " + std::to_string(start) + " s is past the end of '" +
                 clip->name() + "'; nothing plays");
    return kNoVoice;
  }
  Voice voice;
  voice.id = next_id_++;
  voice.clip = clip;
  voice.volume = ClampVolume(params.volume);
  voice.loop = params.loop;
  voice.position = start;
  voice.delay_left = std::isfinite(params.delay) ? std::max(0.0f, params.delay) : 0.0;
  voice.started = voice.delay_left <= kTimeTolerance;
  if (voice.started) voice.delay_left = 0.0;
  voices_.push_back(std::move(voice));
  // A voice still waiting out its delay is left out of snapshots, so there is nothing to send
  // until the Update that starts it.
  if (voices_.back().started) SubmitToBackend();
  return voices_.back().id;
}

void AudioSystem::Stop(VoiceId id) {
  const auto it =
      std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  if (it == voices_.end()) return;
  // Read before the erase, which invalidates the iterator; removing a voice that was only
  // scheduled changes nothing the backend knows.
  const bool was_heard = it->started;
  voices_.erase(it);
  if (was_heard) SubmitToBackend();
}

void AudioSystem::StopAll() {
  if (voices_.empty()) return;
  voices_.clear();
  SubmitToBackend();
}

bool AudioSystem::SetVolume(VoiceId id, float volume) {
  Voice* voice = Find(id);
  if (voice == nullptr) return false;
  voice->volume = ClampVolume(volume);
  if (voice->started) SubmitToBackend();
  return true;
}

void AudioSystem::Update(float dt) {
  const double step = std::isfinite(dt) && dt > 0.0f ? static_cast<double>(dt) : 0.0;
  for (Voice& voice : voices_) {
    double advance = step;
    if (!voice.started) {
      voice.delay_left -= step;
      if (voice.delay_left > kTimeTolerance) continue;
      // The part of this step after the delay ran out already counts as playing time.
      advance = std::max(0.0, -voice.delay_left);
      voice.delay_left = 0.0;
      voice.started = true;
    }
    voice.position += advance;
    if (voice.loop) voice.position = std::fmod(voice.position, voice.clip->length_seconds());
  }
  // Runs after the whole list has advanced, so a delayed one-shot that starts and finishes within
  // one long step is removed without ever being submitted.
  std::erase_if(voices_, [](const Voice& v) {
    return v.started && !v.loop && v.position >= v.clip->length_seconds() - kTimeTolerance;
  });
  SubmitToBackend();
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
  // Ids only grow, so the list is sorted by id.
  const auto it = std::lower_bound(voices_.begin(), voices_.end(), id,
                                   [](const Voice& v, VoiceId value) { return v.id < value; });
  return it != voices_.end() && it->id == id ? &*it : nullptr;
}

AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
  // Casting const away is sound because this overload is only reached through a non-const
  // AudioSystem.
  return const_cast<Voice*>(std::as_const(*this).Find(id));
}

bool AudioSystem::Exists(VoiceId id) const {
  return Find(id) != nullptr;
}

bool AudioSystem::IsScheduled(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice != nullptr && !voice->started;
}

bool AudioSystem::IsPlaying(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice != nullptr && voice->started;
}

double AudioSystem::Position(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice != nullptr ? voice->position : 0.0;
}

float AudioSystem::Volume(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice != nullptr ? voice->volume : 0.0f;
}

void AudioSystem::SetMasterVolume(float volume) {
  master_volume_ = ClampVolume(volume);
  SubmitToBackend();
}

void AudioSystem::SetSuspended(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  backend_->SetSuspended(suspended);
}

// Sends the full state, not a change: a voice is stopped in the mixer by its absence here. Walking
// voices_ in order keeps the ids increasing, which the merge in Mixer::Apply relies on.
void AudioSystem::SubmitToBackend() {
  MixSnapshot snapshot;
  snapshot.master_volume = master_volume_;
  snapshot.voices.reserve(voices_.size());
  for (const Voice& voice : voices_) {
    if (!voice.started) continue;
    snapshot.voices.push_back(
        MixVoice{voice.id, voice.clip, voice.volume, voice.loop, voice.position});
  }
  backend_->Submit(std::move(snapshot));
}

}  // namespace lb
