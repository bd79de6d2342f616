// SoundManager: the game's one audio service. It keeps the catalogue of sounds addressed by short
// text ids, plays them as one-shots or loops, stops them by id or by kind, and owns the player's
// music, sound-effect and vibration settings.
//
// Rules:
// - One instance: the first manager to wake becomes Inst() and survives scene loads; a later copy
//   destroys its own object (engine/object/persistent_singleton.h).
// - The catalogue (soundInfos) starts with the entries set on the component when its scene is
//   built and grows as "AudioInfo" assets finish loading (completion order decides catalogue
//   order). On its first frame the manager asks the asset loader for every "AudioInfo" location,
//   issues one load per location, and right away (without waiting for them) plays every entry
//   present at that moment that is flagged playAndLoopOnStart, looping. So a start-looped entry
//   that arrives by loading later is not started by that pass.
// - Play(id, loop, delay): playing "HomeBg" while its first looping record is audible first stops
//   every "HomeBg" record (the music restarts; one instance remains). An unknown id is logged as
//   an error and nothing plays. A sound whose kind is switched off is refused silently. Otherwise
//   a child object "sound_<id>" with an AudioSource plays the entry's clip at its volume from the
//   start; the record goes to loopingAudioSources when looping, else to playingAudioSources, and
//   owns the child object: removing a record destroys its object.
// - Every frame, one-shots that have ended are removed. Loops are only removed by a stop.
// - The settings are read from the settings store at each use and are on exactly when the stored
//   value is 1 (a fresh install reads all three as on). Setting them through the properties starts
//   or stops nothing; SetSoundTypeOnOff and PlayMusic do.
// - Trace: {"ev":"sound","id":...,"loop":...} when a sound really starts (after its delay);
//   {"ev":"sound_stop","id":...} when a started sound is stopped (by id, by kind, by a switch or by
//   the "HomeBg" restart). A one-shot that ends by itself is not traced.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/object/persistent_singleton.h"
#include "engine/object/ref.h"
#include "engine/time/routine.h"
#include "game/audio/audio_clip_info.h"
#include "game/audio/sound_type.h"

namespace lb::audio {

inline constexpr std::string_view kHomeMusicId = "HomeBg";

class SoundManager : public PersistentSingleton<SoundManager> {
 public:
  using SoundType = audio::SoundType;

  // One catalogue entry (the fields of AudioClipInfo, with the same defaults).
  struct SoundInfo {
    std::string id;
    AudioClipPtr audioClip;
    SoundType type = SoundType::SoundEffect;
    bool playAndLoopOnStart = false;
    float clipVolume = 1.0f;
  };

  // A sound that was started and not yet removed.
  struct PlayingSound {
    SoundInfo soundInfo;
    Ref<AudioSource> audioSource;
    bool startTraced = false;  // its "sound" event has been emitted
  };

  SoundManager() = default;
  // The entries set on the component in its scene.
  explicit SoundManager(std::vector<SoundInfo> sound_infos)
      : sound_infos_(std::move(sound_infos)) {}

  // The single instance, or null.
  static SoundManager* Inst() { return Instance(); }

  void Play(std::string_view id, bool loop = false, float playDelay = 0.0f);
  // Stops every playing instance of `id`, one-shot or looping. Nothing happens if none plays.
  void Stop(std::string_view id);
  // Stops every playing sound of that kind.
  void Stop(SoundType type);
  // The clip of the first entry with that id, or null.
  AudioClipPtr Get_Clip(std::string_view id) const;
  // Switches a kind on or off and stores the setting; nothing happens when it already is so.
  // Switching on plays that kind's start-looped entries; switching off stops that kind.
  void SetSoundTypeOnOff(SoundType type, bool isOn);
  // With music on: true plays the start-looped music entries when no loop of any kind plays;
  // false stops every music sound. The setting is not changed.
  void PlayMusic(bool play);
  // Whether any one-shot or looping source plays the clip of `id`.
  bool Get_Is_Playing_Sound(std::string_view id) const;
  // Whether the first looping record with that id is audible.
  bool Is_Playing_Music(std::string_view soundName) const;

  // The player settings ("IsMusicOn", "IsSoundEffectsOn", "IsVibrationOn" in the settings store).
  static bool IsMusicOn();
  static void SetIsMusicOn(bool on);
  static bool IsSoundEffectsOn();
  static void SetIsSoundEffectsOn(bool on);
  static bool IsVibrationOn();
  static void SetIsVibrationOn(bool on);
  // One full-strength haptic pulse (amplitude 1, frequency 1), only when vibration is on.
  static void Vibrate();

  // The catalogue; entries may be added before the first frame (as a scene would set them).
  std::vector<SoundInfo>& soundInfos() { return sound_infos_; }
  const std::vector<SoundInfo>& soundInfos() const { return sound_infos_; }
  const std::vector<PlayingSound>& playingAudioSources() const { return playing_; }
  const std::vector<PlayingSound>& loopingAudioSources() const { return looping_; }
  // Asset loads issued by the start-up routine that have not completed yet.
  int pendingLoads() const { return pending_loads_; }

 protected:
  void AwakeAsInstance() override;
  void Start() override;
  void Update() override;
  void OnDestroyAsInstance() override;

 private:
  Routine LoadAllClip();
  void AddLoadedClip(const AudioClipInfo& info);
  void PlayAtStart(SoundType type);
  const SoundInfo* GetSoundInfo(std::string_view id) const;
  AudioSource* CreateAudioSource(std::string_view id);
  static bool Is_Playing_Home_Bg(std::string_view id, const std::vector<PlayingSound>& list);
  void StopAllSounds(std::string_view id, std::vector<PlayingSound>& list);
  void StopAllSounds(SoundType type, std::vector<PlayingSound>& list);
  template <class Match>
  void StopMatching(std::vector<PlayingSound>& list, Match matches);
  void TraceStartsAndCleanUp();

  std::vector<SoundInfo> sound_infos_;
  std::vector<PlayingSound> playing_;  // started without looping
  std::vector<PlayingSound> looping_;  // started with looping
  int pending_loads_ = 0;
};

}  // namespace lb::audio
