/*
 * Plays catalogue entries through child objects with one AudioSource each, and tracks them in two
 * lists, one for one-shots and one for loops. Play copies the entry into a record, starts the
 * source and files the record. Update reports delayed starts and sweeps out ended one-shots, while
 * the Stop overloads and the setting switches remove records through StopMatching. Load callbacks
 * can grow the catalogue at any later time, so pointers into it are used at once and not stored.
 */
#include "game/audio/sound_manager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/assets/asset_loader.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/platform/services.h"
#include "engine/settings/settings_store.h"

namespace lb::audio {
namespace {

// These are the names under which the choices are saved; after a rename the old choice would no
// longer be found and the setting would read as on.
constexpr const char* kMusicKey = "IsMusicOn";
constexpr const char* kSoundEffectsKey = "IsSoundEffectsOn";
constexpr const char* kVibrationKey = "IsVibrationOn";

// Flags are stored as integers and are on only when the stored value is 1; absent means on.
bool ReadFlag(const char* key) {
  return SettingsStore::Current().GetInt(key, 1) == 1;
}
void WriteFlag(const char* key, bool on) {
  SettingsStore::Current().SetInt(key, on ? 1 : 0);
}

// The voice was started and its delay (if any) has run out; true also once a one-shot has ended.
bool HasStarted(const AudioSource& source) {
  return source.voice() != kNoVoice && !source.isScheduled();
}

bool IsAudible(const Ref<AudioSource>& source) {
  const AudioSource* s = source.get();
  return s != nullptr && s->isPlaying();
}

void TraceStart(SoundManager::PlayingSound& record, bool loop) {
  record.startTraced = true;
  Trace::Emit("sound", Json{{"id", record.soundInfo.id}, {"loop", loop}});
}

// Stops the record's source and destroys its object (the record owns it).
void ReleaseRecord(SoundManager::PlayingSound& record) {
  // The source may already have been destroyed along with its object; then only the reference is
  // cleared.
  if (AudioSource* source = record.audioSource.get()) {
    source->Stop();
    // The whole child goes, not just the component, because CreateAudioSource makes one object per
    // sound.
    World::Current().Destroy(&source->gameObject());
  }
  record.audioSource.Reset();
}

}  // namespace

void SoundManager::AwakeAsInstance() {
  playing_.clear();
  looping_.clear();
}

void SoundManager::Start() {
  StartRoutine(LoadAllClip());
}

void SoundManager::OnDestroyAsInstance() {
  // The child objects go with this object; their sources stop themselves.
  playing_.clear();
  looping_.clear();
}

Routine SoundManager::LoadAllClip() {
  if (AssetLoader::HasCurrent()) {
    AsyncHandle<LocationList> locations =
        AssetLoader::Current().LoadResourceLocationsAsync(kAudioInfoLabel);
    while (!locations.IsDone()) co_await NextFrame{};
    AssetLoader& loader = AssetLoader::Current();
    // When the lookup gives no list, nothing is loaded and the start pass still runs.
    if (const std::shared_ptr<const LocationList> list = locations.Result()) {
      for (const std::string& address : list->addresses) {
        AsyncHandle<AudioClipInfo> handle = loader.LoadAssetAsync<AudioClipInfo>(address);
        // Counted before the callback is attached, so a load that completes at once cannot take
        // the count below zero.
        ++pending_loads_;
        const Ref<SoundManager> self(this);
        handle.OnCompleted([self](const AsyncHandle<AudioClipInfo>& done) {
          SoundManager* manager = self.get();
          if (manager == nullptr) return;
          --manager->pending_loads_;
          // A failed load adds nothing; the other entries are unaffected.
          if (const std::shared_ptr<const AudioClipInfo> info = done.Result()) {
            manager->AddLoadedClip(*info);
          } else {
            log::Warning("[SoundManager] Could not load the sound asset at '" +
                         done.operation()->address + "'");
          }
        });
      }
    }
    loader.Release(locations);
  } else {
    log::Warning("[SoundManager] No asset loader; only the sounds set on the component are known");
  }
  // The start pass sees only the entries present now, not the loads just issued.
  std::vector<std::string> to_start;
  // Ids are gathered first, so no iterator into the catalogue is held while Play runs. Play looks
  // each id up again and takes the first match.
  for (const SoundInfo& info : sound_infos_) {
    if (info.playAndLoopOnStart) to_start.push_back(info.id);
  }
  for (const std::string& id : to_start) Play(id, true, 0.0f);
}

void SoundManager::AddLoadedClip(const AudioClipInfo& info) {
  // Duplicates are not filtered: with two entries of the same id, lookups keep finding the earlier
  // one. Growing the vector may move its elements, which invalidates pointers returned by
  // GetSoundInfo.
  sound_infos_.push_back(
      SoundInfo{info.id, info.audioClip, info.type, info.playAndLoopOnStart, info.clipVolume});
}

void SoundManager::Update() {
  TraceStartsAndCleanUp();
}

void SoundManager::TraceStartsAndCleanUp() {
  // Delayed sounds are traced when their delay has run out, in the order they were played (voice
  // ids grow with every play).
  struct Started {
    VoiceId voice;
    PlayingSound* record;
    bool loop;
  };
  std::vector<Started> started;
  for (const bool loop : {false, true}) {
    for (PlayingSound& record : loop ? looping_ : playing_) {
      const AudioSource* source = record.audioSource.get();
      if (!record.startTraced && source != nullptr && HasStarted(*source)) {
        started.push_back({source->voice(), &record, loop});
      }
    }
  }
  // One-shots are scanned before loops, so the gathered order is not the order of play. A loop
  // with voice 5 and a one-shot with voice 7 are collected as 7, 5 and traced as 5, 7.
  std::sort(started.begin(), started.end(),
            [](const Started& a, const Started& b) { return a.voice < b.voice; });
  // Must come before the sweep: the pointers refer to list elements that erasing would shift, and
  // a delayed sound that began and ended between two frames would be removed without its start
  // being reported.
  for (const Started& s : started) TraceStart(*s.record, s.loop);
  // Ended one-shots (and records whose object was destroyed from outside) go.
  std::erase_if(playing_, [](PlayingSound& record) {
    if (IsAudible(record.audioSource)) return false;
    ReleaseRecord(record);
    return true;
  });
}

void SoundManager::Play(std::string_view id, bool loop, float playDelay) {
  // Other ids have no such step, so playing one of them twice layers two sources.
  if (id == kHomeMusicId && Is_Playing_Home_Bg(id, looping_)) {
    StopAllSounds(id, playing_);
    StopAllSounds(id, looping_);
  }
  const SoundInfo* info = GetSoundInfo(id);
  if (info == nullptr) {
    log::Error("[SoundManager] There is no Sound Info with the given id: " + std::string(id));
    return;
  }
  // A refused sound returns before any object is made, so it leaves no record and no trace.
  if (info->type == SoundType::Music && !IsMusicOn()) return;
  if (info->type == SoundType::SoundEffect && !IsSoundEffectsOn()) return;

  // The record holds its own copy of the entry, so it stays valid when the catalogue grows.
  PlayingSound record{*info, nullptr, false};
  AudioSource* source = CreateAudioSource(id);
  record.audioSource = source;
  source->SetClip(info->audioClip);
  source->SetLoop(loop);
  source->SetTime(0.0f);
  source->SetVolume(info->clipVolume);
  // Zero and negative delays both start the sound at once.
  if (playDelay > 0.0f) {
    source->PlayDelayed(playDelay);
  } else {
    source->Play();
  }
  // An immediate start is reported here, before the record moves into its list, so that
  // startTraced travels with it and Update does not report it again. With a playDelay of 0.5 the
  // source is still scheduled at this point, and TraceStartsAndCleanUp reports it on a later
  // frame.
  if (HasStarted(*source)) TraceStart(record, loop);
  (loop ? looping_ : playing_).push_back(std::move(record));
}

void SoundManager::Stop(std::string_view id) {
  StopAllSounds(id, playing_);
  StopAllSounds(id, looping_);
}

void SoundManager::Stop(SoundType type) {
  StopAllSounds(type, playing_);
  StopAllSounds(type, looping_);
}

template <class Match>
void SoundManager::StopMatching(std::vector<PlayingSound>& list, Match matches) {
  // Ids are collected during the erase and traced after it, when the list is whole again. A sound
  // stopped while still waiting out its delay was never reported as started, so it gets no stop
  // event either.
  std::vector<std::string> stopped;
  std::erase_if(list, [&](PlayingSound& record) {
    if (!matches(record)) return false;
    ReleaseRecord(record);
    if (record.startTraced) stopped.push_back(record.soundInfo.id);
    return true;
  });
  for (const std::string& id : stopped) Trace::Emit("sound_stop", Json{{"id", id}});
}

void SoundManager::StopAllSounds(std::string_view id, std::vector<PlayingSound>& list) {
  StopMatching(list, [id](const PlayingSound& record) { return record.soundInfo.id == id; });
}

void SoundManager::StopAllSounds(SoundType type, std::vector<PlayingSound>& list) {
  StopMatching(list, [type](const PlayingSound& record) { return record.soundInfo.type == type; });
}

AudioClipPtr SoundManager::Get_Clip(std::string_view id) const {
  const SoundInfo* info = GetSoundInfo(id);
  return info != nullptr ? info->audioClip : nullptr;
}

void SoundManager::SetSoundTypeOnOff(SoundType type, bool isOn) {
  if (type == SoundType::Music) {
    // Returning on an unchanged value keeps a repeated "on" from starting a second set of loops.
    if (isOn == IsMusicOn()) return;
    // Stored before PlayAtStart runs, because Play reads the setting again and would refuse the
    // music if it were still off.
    SetIsMusicOn(isOn);
  } else {
    if (isOn == IsSoundEffectsOn()) return;
    SetIsSoundEffectsOn(isOn);
  }
  if (isOn) {
    PlayAtStart(type);
  } else {
    Stop(type);
  }
}

void SoundManager::PlayMusic(bool play) {
  if (!IsMusicOn()) return;
  if (!play) {
    Stop(SoundType::Music);
    return;
  }
  if (looping_.empty()) PlayAtStart(SoundType::Music);
}

void SoundManager::PlayAtStart(SoundType type) {
  std::vector<std::string> to_start;
  for (const SoundInfo& info : sound_infos_) {
    if (info.type == type && info.playAndLoopOnStart) to_start.push_back(info.id);
  }
  for (const std::string& id : to_start) Play(id, true, 0.0f);
}

bool SoundManager::Get_Is_Playing_Sound(std::string_view id) const {
  // The comparison is by clip and not by id, so two ids that share a clip both answer true while
  // either one plays.
  const AudioClipPtr clip = Get_Clip(id);
  // Covers an unknown id and an entry without a clip; a null clip would otherwise match a playing
  // source that has none.
  if (!clip) return false;
  for (const auto* list : {&playing_, &looping_}) {
    for (const PlayingSound& record : *list) {
      const AudioSource* source = record.audioSource.get();
      if (source != nullptr && source->clip() == clip && source->isPlaying()) return true;
    }
  }
  return false;
}

bool SoundManager::Is_Playing_Music(std::string_view soundName) const {
  return Is_Playing_Home_Bg(soundName, looping_);
}

bool SoundManager::Is_Playing_Home_Bg(std::string_view id, const std::vector<PlayingSound>& list) {
  const auto it = std::find_if(list.begin(), list.end(), [id](const PlayingSound& record) {
    return record.soundInfo.id == id;
  });
  return it != list.end() && IsAudible(it->audioSource);
}

const SoundManager::SoundInfo* SoundManager::GetSoundInfo(std::string_view id) const {
  // An exact match, first entry wins. The result points into the vector and may dangle once an
  // entry is added, so use it at once and do not keep it.
  const auto it = std::find_if(sound_infos_.begin(), sound_infos_.end(),
                               [id](const SoundInfo& info) { return info.id == id; });
  return it != sound_infos_.end() ? &*it : nullptr;
}

AudioSource* SoundManager::CreateAudioSource(std::string_view id) {
  // As a child of the manager, the object survives scene loads with it. Names need not be unique:
  // two overlapping "Click" sounds give two children called sound_Click.
  GameObject* child = World::Current().CreateObject("sound_" + std::string(id), &gameObject());
  return child->AddComponent<AudioSource>();
}

bool SoundManager::IsMusicOn() {
  return ReadFlag(kMusicKey);
}
void SoundManager::SetIsMusicOn(bool on) {
  WriteFlag(kMusicKey, on);
}
bool SoundManager::IsSoundEffectsOn() {
  return ReadFlag(kSoundEffectsKey);
}
void SoundManager::SetIsSoundEffectsOn(bool on) {
  WriteFlag(kSoundEffectsKey, on);
}
bool SoundManager::IsVibrationOn() {
  return ReadFlag(kVibrationKey);
}
void SoundManager::SetIsVibrationOn(bool on) {
  WriteFlag(kVibrationKey, on);
}

// Needs no instance, so it works even when no sound manager exists.
void SoundManager::Vibrate() {
  if (IsVibrationOn()) Services::Haptic().Pulse(1.0f, 1.0f);
}

}  // namespace lb::audio
