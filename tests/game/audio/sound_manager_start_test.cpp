// The sound manager's start-up (catalogue loading and the start pass), the single instance, the
// switches, and a repeatable trace.
#include <gtest/gtest.h>

#include "game/audio/sound_manager.h"
#include "tests/game/audio/sound_manager_fixture.h"

namespace lb::audio::test {
namespace {

// Exercises the manager frame by frame from its creation, with extra entries registered in the
// asset loader beforehand. The start pass runs when the loader's locations arrive, in the third
// frame, and plays only the entries known by then; the entries issued for loading in that frame
// are in two frames later. The switches later replay from the full catalogue, so an entry that
// missed the start pass can still be started by them. The last test runs a whole session twice,
// each in its own engine, and compares the traces line by line.
void RegisterInfo(AssetLoader& loader, const std::string& address, const AudioClipInfo& info,
                  std::vector<std::string> labels = {kAudioInfoLabel}) {
  // The factory runs later, when the loader loads the asset, so it keeps its own copy of the info.
  // A reference would dangle, since callers pass temporaries.
  loader.RegisterAsset<AudioClipInfo>(
      address, std::move(labels), [info] { return std::make_shared<const AudioClipInfo>(info); });
}

TEST_F(SoundManagerTest, StartPassPlaysTheEntriesPresentOnceTheLocationsArriveNotLaterOnes) {
  const SoundInfo strike = Info("Strike", 0.5);
  RegisterInfo(loader_, "Audio/Strike", {strike.id, strike.audioClip});
  // The entry is marked to play and loop on start, which makes it the one that would be heard if
  // the start pass waited for the loads.
  RegisterInfo(loader_, "Audio/Theme",
               {"Theme", lb::test::ConstantClip(1.0), SoundType::Music, true, 0.4f});
  // Carries another label, so it is never requested and counts neither as a pending load nor as an
  // entry.
  RegisterInfo(loader_, "Audio/Elsewhere", {"Elsewhere", lb::test::ConstantClip(1.0)}, {"Other"});
  // This load yields null. It still counts as pending until it finishes, but adds no entry.
  loader_.RegisterAsset<AudioClipInfo>("Audio/Broken", {kAudioInfoLabel}, [] { return nullptr; });

  SoundManager* manager = MakeManager();
  Frames(2);  // Start asks for the locations; they arrive two frames later
  EXPECT_TRUE(Events("sound").empty());
  EXPECT_FALSE(manager->Is_Playing_Music("HomeBg"));
  // In this third frame the locations arrive, the start pass plays "HomeBg", and the loads for
  // "Strike", "Theme" and "Broken" are issued, which gives the 3 pending.
  Frames(1);
  const std::vector<Json> started = Events("sound");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0]["id"], "HomeBg");
  EXPECT_EQ(started[0]["loop"], true);
  EXPECT_EQ(manager->pendingLoads(), 3);
  EXPECT_EQ(manager->soundInfos().size(), 6u) << "the loads just issued are not in yet";
  manager->Play("Strike");
  EXPECT_EQ(errors_.size(), 1u) << "not loaded yet: logged like any unknown id";

  // The loads finish: 6 scene entries plus "Strike" and "Theme" make 8. Loaded entries go after
  // the scene's own, so they sit at indices 6 and 7.
  Frames(2);
  EXPECT_EQ(manager->pendingLoads(), 0);
  ASSERT_EQ(manager->soundInfos().size(), 8u) << "the broken asset adds nothing";
  const SoundInfo& theme = manager->soundInfos()[7];
  EXPECT_EQ(manager->soundInfos()[6].id, "Strike");
  EXPECT_EQ(theme.id, "Theme");
  EXPECT_EQ(theme.type, SoundType::Music);
  EXPECT_TRUE(theme.playAndLoopOnStart);
  EXPECT_FLOAT_EQ(theme.clipVolume, 0.4f);
  EXPECT_FALSE(manager->Is_Playing_Music("Theme")) << "arrived after the start pass";
  manager->Play("Strike");
  EXPECT_EQ(manager->playingAudioSources().size(), 1u);
  EXPECT_EQ(manager->Get_Clip("Strike"), strike.audioClip);

  // Switching music back on plays every start-looped music entry, the loaded one too.
  manager->SetSoundTypeOnOff(SoundType::Music, false);
  // Music has to be switched off first, because switching on what is already on does nothing.
  manager->SetSoundTypeOnOff(SoundType::Music, true);
  EXPECT_EQ(Ids(manager->loopingAudioSources()), (std::vector<std::string>{"HomeBg", "Theme"}));
}

TEST_F(SoundManagerTest, StartPassHonoursTheSettingsAndWorksWithoutALoaderEntry) {
  SoundManager::SetIsMusicOn(false);
  SoundManager* manager = MakeManager();
  // Four frames go past the third, in which the start pass runs, so the empty list means the pass
  // was refused and not that it is still to come.
  Frames(4);
  EXPECT_TRUE(manager->loopingAudioSources().empty());
  EXPECT_TRUE(errors_.empty());
}

TEST_F(SoundManagerTest, FirstManagerIsTheInstanceAndSurvivesSceneLoadsALaterCopyGoes) {
  // The scene holds an ordinary object only; the managers are created outside its builder, so
  // loading it again makes no new one.
  engine_.world().RegisterScene("Home", 1,
                                [](World& world, Scene&) { world.CreateObject("Panel"); });
  engine_.world().LoadScene("Home");
  SoundManager* first = MakeManager();
  // Held by a handle because the copy destroys itself within the next frames, after which a raw
  // pointer would dangle.
  const Ref<SoundManager> copy = MakeManager(SceneInfos(), "SoundManager (2)");
  EXPECT_EQ(SoundManager::Inst(), first);
  // The instance lives in the persistent scene, which is why the second load of "Home" below
  // leaves it and its music alone.
  EXPECT_EQ(first->gameObject().scene(), &engine_.world().PersistentScene());
  Frames(4);
  EXPECT_FALSE(copy) << "the copy destroyed its own object";
  EXPECT_EQ(Events("sound").size(), 1u) << "only the instance starts the music";

  engine_.world().LoadScene("Home");
  Frames(1);
  ASSERT_EQ(SoundManager::Inst(), first);
  EXPECT_TRUE(first->Is_Playing_Music("HomeBg")) << "the music plays on across the load";

  DestroyImmediate(&first->gameObject());
  EXPECT_EQ(SoundManager::Inst(), nullptr);
  EXPECT_EQ(audio_->voice_count(), 0u) << "its sounds die with it";
  // With the old instance gone, a new manager takes the place at once and does not treat itself as
  // a copy.
  SoundManager* next = MakeManager();
  EXPECT_EQ(SoundManager::Inst(), next);
}

TEST_F(SoundManagerTest, SetSoundTypeOnOffStoresSwitchesAndStartsOrStopsThatKind) {
  SoundManager* manager = StartedManager();
  manager->SetSoundTypeOnOff(SoundType::Music, true);
  EXPECT_TRUE(trace_.empty()) << "already on: nothing happens";
  // The key is still missing: "on" was only the default that is read, and a call that changes
  // nothing does not store it.
  EXPECT_FALSE(store_->HasKey("IsMusicOn"));

  manager->Play("Time", true);
  manager->Play("Click");
  manager->SetSoundTypeOnOff(SoundType::Music, false);
  // The fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(store_->GetInt("IsMusicOn", -1), 0);
  // "Time" is an effect loop, so switching music off leaves it playing.
  EXPECT_EQ(Ids(manager->loopingAudioSources()), std::vector<std::string>{"Time"});
  manager->Play("Jingle", true);
  EXPECT_EQ(manager->loopingAudioSources().size(), 1u);

  manager->SetSoundTypeOnOff(SoundType::SoundEffect, false);
  EXPECT_EQ(store_->GetInt("IsSoundEffectsOn", -1), 0);
  // Switching effects off clears both lists, the "Time" loop as well as the "Click" one-shot.
  EXPECT_TRUE(manager->loopingAudioSources().empty());
  EXPECT_TRUE(manager->playingAudioSources().empty());

  manager->SetSoundTypeOnOff(SoundType::Music, true);
  EXPECT_EQ(store_->GetInt("IsMusicOn", -1), 1);
  // Only entries marked for start come back. "Jingle" was refused while music was off, and it is
  // not remembered.
  EXPECT_EQ(Ids(manager->loopingAudioSources()), std::vector<std::string>{"HomeBg"});
  manager->SetSoundTypeOnOff(SoundType::SoundEffect, true);
  EXPECT_EQ(Ids(manager->loopingAudioSources()), std::vector<std::string>{"HomeBg"})
      << "no effect is start-looped";

  // The properties only store the setting; nothing already playing stops.
  SoundManager::SetIsMusicOn(false);
  EXPECT_TRUE(manager->Is_Playing_Music("HomeBg"));
}

TEST_F(SoundManagerTest, PlayMusicStartsTheMusicOnlyWhenNoLoopPlays) {
  SoundManager* manager = StartedManager();
  manager->PlayMusic(false);
  EXPECT_TRUE(manager->loopingAudioSources().empty());
  EXPECT_TRUE(SoundManager::IsMusicOn()) << "the setting is not changed";

  // Both are effect loops, not music. PlayMusic looks at whether the looping list is empty,
  // whatever is in it, so one effect loop is enough to keep the music from starting.
  for (const char* busy : {"Time", "Roll"}) {
    manager->Play(busy, true);
    manager->PlayMusic(true);
    EXPECT_EQ(Ids(manager->loopingAudioSources()), std::vector<std::string>{busy})
        << busy << " occupies the looping list";
    manager->Stop(busy);
  }
  manager->PlayMusic(true);
  EXPECT_EQ(Ids(manager->loopingAudioSources()), std::vector<std::string>{"HomeBg"});
  // The home music itself now fills the looping list, so a second call adds no duplicate.
  manager->PlayMusic(true);
  EXPECT_EQ(manager->loopingAudioSources().size(), 1u);

  SoundManager::SetIsMusicOn(false);
  // The setting gates both directions: with music off, even a request to stop is ignored and the
  // loop goes on.
  manager->PlayMusic(false);
  EXPECT_TRUE(manager->Is_Playing_Music("HomeBg")) << "with music off PlayMusic does nothing";
}

// A whole session in a fresh engine: start-up, effects, a delayed loop, a stop, the switches.
std::vector<std::string> RecordSession() {
  // Everything the session touches is created here, so nothing carries over from an earlier run
  // that could change the trace.
  Engine engine;
  auto audio = AudioSystem::CreateHeadless();
  AudioSystem::SetCurrent(audio.get());
  AudioEngineSystem audio_engine;
  engine.AddSystem(&audio_engine);
  auto store = SettingsStore::OpenInMemory();
  SettingsStore::SetCurrent(store.get());
  AssetLoader loader;
  RegisterInfo(loader, "Audio/Strike", {"Strike", lb::test::ConstantClip(0.3)});
  std::vector<std::string> trace;
  Trace::SetCapture(&trace);

  auto* manager =
      engine.world().CreateObject("SoundManager")->AddComponent<SoundManager>(SceneInfos());
  const Ref<SoundManager> ref(manager);
  for (int frame = 1; frame <= 240; ++frame) {
    // Calls are made before the frame of that number runs. "Roll", played at 20 with 0.2 s of
    // delay, starts about 12 frames later, after "Strike" at 25, which is why the expected list
    // has "Strike" first. By frame 25 the loader has long delivered "Strike".
    if (frame == 10) ref->Play("Click");
    if (frame == 20) ref->Play("Roll", true, 0.2f);
    if (frame == 25) ref->Play("Strike");
    if (frame == 90) ref->Stop("Roll");
    if (frame == 100) ref->SetSoundTypeOnOff(SoundType::Music, false);
    if (frame == 150) ref->SetSoundTypeOnOff(SoundType::Music, true);
    engine.RunFrame(kFrame);
  }
  // The capture ends before the engine is torn down, so sounds dying with it add no lines, and the
  // global no longer points at the local vector when the function returns.
  Trace::SetCapture(nullptr);
  SettingsStore::SetCurrent(nullptr);
  // The engine holds a pointer to this local system, which is destroyed before the engine, so it
  // must be taken out first.
  engine.RemoveSystem(&audio_engine);
  return trace;
}

TEST(SoundManagerSession, SameFramesGiveTheSameTraceHeadless) {
  const std::vector<std::string> first = RecordSession();
  const std::vector<std::string> second = RecordSession();
  // Compares the raw lines, times included, so any difference in timing or order between the two
  // runs fails.
  EXPECT_EQ(first, second);
  std::vector<std::string> events;
  for (const std::string& line : first) {
    const Json e = Json::parse(line);
    // Keeps only the starts and stops, so other events in the trace do not matter. "Click" and
    // "Strike" end by themselves and so have no "sound_stop".
    if (e["ev"] == "sound" || e["ev"] == "sound_stop")
      events.push_back(e["ev"].get<std::string>() + " " + e["id"].get<std::string>());
  }
  EXPECT_EQ(events,
            (std::vector<std::string>{"sound HomeBg", "sound Click", "sound Strike", "sound Roll",
                                      "sound_stop Roll", "sound_stop HomeBg", "sound HomeBg"}));
}

}  // namespace
}  // namespace lb::audio::test
