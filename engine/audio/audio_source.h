// AudioSource: a component that plays one clip through the process's AudioSystem.
//
// Rules:
// - Set the clip, looping, volume and start time, then Play() (at once) or PlayDelayed(seconds).
//   Playing again restarts: the previous voice stops and a new one starts from time().
// - isPlaying() is true from Play/PlayDelayed until the sound ends, is stopped, or the component is
//   disabled or destroyed; it is also true while a delayed start is still waiting
//   (isScheduled()). A one-shot ends by itself at the end of its clip; a loop never does.
// - Looping and the start time apply to the next Play; the volume applies at once.
// - Disabling the component (or its object) or destroying it stops its voice.
// - Playback goes through AudioSystem::Current() at the time of each call. Without an audio
//   system, or on a disabled source, nothing plays (logged as a warning).
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/mix_snapshot.h"
#include "engine/object/component.h"

namespace lb {

class AudioSource : public Component {
 public:
  const AudioClipPtr& clip() const { return clip_; }
  void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float volume() const { return volume_; }
  // Clamped to [0, 1] (NaN counts as 0); changes a playing voice too.
  void SetVolume(float volume);
  // Seconds into the clip where the next Play starts (clamped to 0 or more).
  void SetTime(float seconds);

  void Play() { PlayDelayed(0.0f); }
  // Starts after `seconds` of game time; 0 or less starts at once.
  void PlayDelayed(float seconds);
  void Stop();

  bool isPlaying() const;
  // Played with a delay that has not yet run out.
  bool isScheduled() const;
  // Seconds into the clip of the current voice; the start time when nothing plays.
  float time() const;

  // The voice in the audio system (kNoVoice when nothing has been started).
  VoiceId voice() const { return voice_; }

 protected:
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  AudioClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  float start_time_ = 0.0f;
  VoiceId voice_ = kNoVoice;
};

}  // namespace lb
