// The game's audio: voices that play clips, over a device backend or a silent one.
//
// Rules:
// - Everything here is called on the main thread.
// - Playback time is kept here, not by the device: Update(dt), called once per frame with the
//   frame's step, advances every voice. So a one-shot ends on the same frame headless and windowed,
//   and the same inputs give the same results. The device's mixer only renders samples.
// - Play() returns a new VoiceId for every call (two plays of one clip are two voices); ids are
//   never reused, and an id that has ended or been stopped simply no longer exists.
// - A voice with a delay is "scheduled" until the delay has elapsed, then "playing". A one-shot
//   plays while its position is short of the clip's length: the Update that brings it to the end
//   removes it. With dt = 1/60 a 0.5 s clip played at t = 0 plays after frames 1..29 and is gone
//   after frame 30. Looping voices wrap their position and never end by themselves.
// - Times are compared with a tolerance of half a sample at 48 kHz, so that a step of 1/60 added
//   up 30 times reaches 0.5 s.
// - Bad input (no clip, an empty clip, a start past the end) is logged and nothing plays.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/mix_snapshot.h"
#include "engine/core/scoped_current.h"

namespace lb {

struct PlayParams {
  float volume = 1.0f;  // 0 to 1
  bool loop = false;
  float delay = 0.0f;           // seconds before it starts; 0 or less starts at once
  float start_position = 0.0f;  // seconds into the clip
};

class AudioSystem : public ScopedCurrent<AudioSystem, CurrentRule::kSetByCaller> {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem();

  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // No device and no thread (--headless).
  static std::unique_ptr<AudioSystem> CreateHeadless();
  // The default sound device; if it cannot be opened, one warning is logged and the system runs
  // on the silent backend, behaving exactly the same otherwise.
  static std::unique_ptr<AudioSystem> CreateWithDevice();

  // The process-wide audio system the game's components use (none until SetCurrent picks one). An
  // AudioSystem that is destroyed while current clears it.
  static AudioSystem* Current() { return CurrentOrNull(); }

  VoiceId Play(const AudioClipPtr& clip, const PlayParams& params = {});
  // Ends the voice at once (the device fades it out over a few milliseconds). Unknown ids are
  // ignored.
  void Stop(VoiceId id);
  void StopAll();
  // Returns false for an unknown id.
  bool SetVolume(VoiceId id, float volume);

  // Advances every voice by dt seconds (negative or non-finite steps count as 0), ends finished
  // one-shots and hands the device the new state.
  void Update(float dt);

  bool Exists(VoiceId id) const;       // scheduled or playing
  bool IsScheduled(VoiceId id) const;  // waiting out its delay
  bool IsPlaying(VoiceId id) const;    // delay elapsed, not yet ended or stopped
  // Seconds into the clip (the start position while scheduled; 0 for an unknown id).
  double Position(VoiceId id) const;
  float Volume(VoiceId id) const;  // 0 for an unknown id
  std::size_t voice_count() const { return voices_.size(); }

  void SetMasterVolume(float volume);
  float master_volume() const { return master_volume_; }
  // The app went to the background (true) or came back: the device pauses. Voices still advance
  // with Update, as the game's clock keeps running.
  void SetSuspended(bool suspended);
  bool suspended() const { return suspended_; }

  const AudioBackend& backend() const { return *backend_; }
  bool has_device() const { return backend_->HasDevice(); }

 private:
  struct Voice {
    VoiceId id = kNoVoice;
    AudioClipPtr clip;
    float volume = 1.0f;
    bool loop = false;
    bool started = false;
    double delay_left = 0.0;
    double position = 0.0;
  };

  const Voice* Find(VoiceId id) const;
  Voice* Find(VoiceId id);
  void SubmitToBackend();

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;  // in increasing id order
  VoiceId next_id_ = 1;
  float master_volume_ = 1.0f;
  bool suspended_ = false;
};

}  // namespace lb
