// Playing, stopping and cleaning up sounds, the settings gates, the home-music restart rule and
// the queries.
#include <gtest/gtest.h>

#include "game/audio/sound_manager.h"
#include "tests/game/audio/sound_manager_fixture.h"

namespace lb::audio::test {
namespace {

// Drives one sound manager through its public calls and checks the two record lists it keeps, one
// for one-shots and one for loops, against the child objects, the voices and the traced events.
// Time moves only when a test runs frames, so checks made right after a call show what happens at
// once, and checks after Frames show what the manager's Update or the end of the frame does. The
// trace holds nothing from start-up once StartedManager returns, which is why event counts start
// from zero although the home music is already looping. Settings live in the store and are read
// through static calls, so they can be set before a manager exists.
TEST_F(SoundManagerTest, SettingsGateMusicAndEffectsSeparately) {
  struct Case {
    bool music_on;
    bool effects_on;
  };
  // No frame runs in this test, so the start pass never adds the home music and the lists hold
  // only what is played here. With music on and effects off, "Click" and "Time" are refused and
  // "Jingle" is accepted: no one-shots, one loop, one child object.
  for (const Case c :
       {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << "music " << c.music_on << ", effects " << c.effects_on);
    SoundManager::SetIsMusicOn(c.music_on);
    SoundManager::SetIsSoundEffectsOn(c.effects_on);
    SoundManager* manager = MakeManager();
    manager->Play("Click");
    manager->Play("Time", true);
    manager->Play("Jingle", true);
    EXPECT_EQ(manager->playingAudioSources().size(), c.effects_on ? 1u : 0u);
    // Built in the order of the Play calls, because the looping list keeps that order.
    std::vector<std::string> loops;
    if (c.effects_on) loops.push_back("Time");
    if (c.music_on) loops.push_back("Jingle");
    EXPECT_EQ(Ids(manager->loopingAudioSources()), loops);
    EXPECT_EQ(manager->gameObject().childCount(),
              static_cast<int>(loops.size()) + (c.effects_on ? 1 : 0));
    EXPECT_TRUE(errors_.empty()) << "a refused play is not logged";
    // The manager has to be gone before the next case makes another, since a second one beside it
    // would count as a copy and destroy itself.
    DestroyImmediate(&manager->gameObject());
  }
}

TEST_F(SoundManagerTest, OverlappingOneShotsOfOneIdAreEachCleanedUpWhenTheyEnd) {
  SoundManager* manager = StartedManager();
  manager->Play("Click");
  // The six-frame gap gives the two plays different end times, so the test can see one record
  // cleaned up while the other stays.
  Frames(6);
  manager->Play("Click");
  ASSERT_EQ(Ids(manager->playingAudioSources()), (std::vector<std::string>{"Click", "Click"}));
  // Handles are copied out of the records because the records are removed later. A handle turns
  // false when its object is destroyed, while the raw pointers below are used only before any more
  // frames run.
  const auto first = manager->playingAudioSources()[0].audioSource;
  const auto second = manager->playingAudioSources()[1].audioSource;
  const AudioSource* a = first.get();
  const AudioSource* b = second.get();
  ASSERT_TRUE(a != nullptr && b != nullptr);
  EXPECT_EQ(a->gameObject().name(), "sound_Click");
  EXPECT_NE(&a->gameObject(), &b->gameObject()) << "each play has its own object";
  EXPECT_EQ(a->gameObject().parent(), &manager->gameObject());
  EXPECT_FLOAT_EQ(a->volume(), 0.8f);

  // 6 + 24 = 30 frames, the length of the clip. The record is still listed because clean-up
  // happens in Update, one frame after the sound has ended.
  Frames(24);  // 30 frames after the first play: it has just ended
  EXPECT_EQ(manager->playingAudioSources().size(), 2u);
  Frames(1);  // and is cleaned up in the next Update
  ASSERT_EQ(manager->playingAudioSources().size(), 1u);
  EXPECT_FALSE(first) << "the ended one-shot's object is destroyed";
  EXPECT_TRUE(second);
  // The second play is now 1 + 24 + 6 = 31 frames old, the same age at which the first was
  // removed.
  Frames(6);  // 31 frames after the second
  EXPECT_TRUE(manager->playingAudioSources().empty());
  EXPECT_FALSE(second);
  EXPECT_EQ(manager->gameObject().childCount(), 1) << "only the home music remains";
  EXPECT_EQ(Ids(manager->loopingAudioSources()), std::vector<std::string>{"HomeBg"});
  EXPECT_EQ(Events("sound").size(), 2u);
  EXPECT_TRUE(Events("sound_stop").empty()) << "a one-shot that ends by itself is not a stop";
}

TEST_F(SoundManagerTest, PlayingHomeMusicWhileItLoopsRestartsItAndOtherwiseAddsOne) {
  SoundManager* manager = StartedManager();
  ASSERT_TRUE(manager->Is_Playing_Music("HomeBg"));
  Frames(60);
  // Keeps hold of the old source, because the restart replaces the record at index 0 with a new
  // one.
  const auto before = manager->loopingAudioSources()[0].audioSource;
  EXPECT_GT(before->time(), 1.0f);
  // A restart is a stop followed by a play, so the list still holds one "HomeBg" and the trace
  // gains one "sound_stop" and one "sound".
  manager->Play("HomeBg", true);
  ASSERT_EQ(Ids(manager->loopingAudioSources()), std::vector<std::string>{"HomeBg"});
  EXPECT_FALSE(before->isPlaying()) << "stopped at once; its object goes at the end of the frame";
  EXPECT_FLOAT_EQ(manager->loopingAudioSources()[0].audioSource->time(), 0.0f) << "from the start";
  EXPECT_EQ(Events("sound_stop").size(), 1u);
  EXPECT_EQ(Events("sound").size(), 1u);

  // With no audible "HomeBg" loop a play simply adds one; the next restart sweeps both lists.
  manager->Stop("HomeBg");
  // A one-shot "HomeBg" goes into the other list and does not count as a running loop, so the
  // looping play on the next line adds a record instead of restarting. Each list then holds one.
  manager->Play("HomeBg", false);
  manager->Play("HomeBg", true);
  EXPECT_EQ(Ids(manager->playingAudioSources()), std::vector<std::string>{"HomeBg"});
  EXPECT_EQ(Ids(manager->loopingAudioSources()), std::vector<std::string>{"HomeBg"});
  // Now a "HomeBg" loop is audible, so this play stops the one-shot and the loop and starts a
  // single new loop, leaving one voice.
  manager->Play("HomeBg", true);
  EXPECT_TRUE(manager->playingAudioSources().empty());
  EXPECT_EQ(Ids(manager->loopingAudioSources()), std::vector<std::string>{"HomeBg"});
  EXPECT_EQ(audio_->voice_count(), 1u);
}

TEST_F(SoundManagerTest, DelayedPlayStartsAfterTheDelayAndIsTracedThen) {
  SoundManager* manager = StartedManager();
  // Played from inside a frame, as game code does.
  engine_.Post([manager] {
    manager->Play("Roll", true, 0.2f);
    manager->Play("Pin", false, 0.2f);
  });
  Frames(1);
  // The posted plays ran inside the frame just finished, so its time is the moment the 0.2 s delay
  // is counted from. At 60 frames a second the delay lasts 12 frames.
  const double played_at = Now();
  EXPECT_TRUE(manager->Get_Is_Playing_Sound("Roll")) << "scheduled counts as playing";
  Frames(10);
  // "Roll" is the last looping record, after the home music. Ten frames are about 0.167 s, so it
  // is still waiting.
  EXPECT_TRUE(manager->loopingAudioSources().back().audioSource->isScheduled());
  // A source that waits for its start has made no sound yet. The clean-up must not take it for one
  // that has ended, or a delayed one-shot would vanish before it is heard.
  EXPECT_EQ(manager->playingAudioSources().size(), 1u) << "a waiting one-shot is not cleaned up";
  Frames(1);
  EXPECT_TRUE(Events("sound").empty()) << "0.183 s after the play nothing has started";
  // The twelfth frame reaches 0.2 s. Both sounds start in it and are traced in the order they were
  // played.
  Frames(1);
  const std::vector<Json> started = Events("sound");
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0]["id"], "Roll");
  EXPECT_EQ(started[0]["loop"], true);
  EXPECT_EQ(started[1]["id"], "Pin");
  EXPECT_EQ(started[1]["loop"], false);
  EXPECT_NEAR(started[0]["t"].get<double>() - played_at, 0.2, 1e-3);

  // No frame runs between the call and the check, so zero and negative delays must trace the start
  // within Play itself.
  for (const float delay : {0.0f, -0.5f}) {
    trace_.clear();
    manager->Play("Click", false, delay);
    ASSERT_EQ(Events("sound").size(), 1u) << "a delay of " << delay << " starts at once";
  }
}

TEST_F(SoundManagerTest, StopsByIdAndByKindRemoveEveryMatchingRecord) {
  SoundManager* manager = StartedManager();
  manager->Play("Time", true);
  manager->Play("Click");
  manager->Play("Click");
  manager->Play("Roll", true, 0.2f);  // still waiting: stopped, but it never started
  manager->Stop("Nothing");
  // "Pin" is in the catalogue but is not playing here, so Stop finds no record to remove and logs
  // no error.
  manager->Stop("Pin");
  EXPECT_TRUE(errors_.empty()) << "stopping an id that is not playing does nothing";

  manager->Stop("Click");
  EXPECT_TRUE(manager->playingAudioSources().empty());
  EXPECT_EQ(Ids(manager->loopingAudioSources()),
            (std::vector<std::string>{"HomeBg", "Time", "Roll"}));
  // Removes the running "Time" and the waiting "Roll", both effects, and leaves the music loop
  // alone.
  manager->Stop(SoundType::SoundEffect);
  EXPECT_EQ(Ids(manager->loopingAudioSources()), std::vector<std::string>{"HomeBg"});
  manager->Stop(SoundType::Music);
  EXPECT_TRUE(manager->loopingAudioSources().empty());
  EXPECT_EQ(audio_->voice_count(), 0u) << "stopped voices end at once, not at the object's end";

  std::vector<std::string> stopped;
  for (const Json& e : Events("sound_stop")) stopped.push_back(e["id"]);
  // "Roll" is missing because a stop is traced only for a sound that had started. "Click" appears
  // twice, once for each record removed.
  EXPECT_EQ(stopped, (std::vector<std::string>{"Click", "Click", "Time", "HomeBg"}));
  // Stopped objects are destroyed at the end of a frame, so the child count reaches zero only
  // after one has run.
  Frames(1);
  EXPECT_EQ(manager->gameObject().childCount(), 0);
}

TEST_F(SoundManagerTest, UnknownIdIsLoggedAndAnswersNothing) {
  SoundManager* manager = StartedManager();
  manager->Play("click");  // ids are case-sensitive
  // The id is looked up when Play is called, not when the delay ends, so the error is there
  // without running a frame.
  manager->Play("Nope", true, 0.2f);
  EXPECT_EQ(errors_, (std::vector<std::string>{
                         "[SoundManager] There is no Sound Info with the given id: click",
                         "[SoundManager] There is no Sound Info with the given id: Nope"}));
  EXPECT_TRUE(manager->playingAudioSources().empty());
  EXPECT_EQ(manager->loopingAudioSources().size(), 1u);
  EXPECT_EQ(manager->Get_Clip("Nope"), nullptr);
  EXPECT_FALSE(manager->Get_Is_Playing_Sound("Nope"));
  EXPECT_FALSE(manager->Is_Playing_Music("Nope"));
}

TEST_F(SoundManagerTest, QueriesFollowTheClipsAndTheFirstLoopingRecord) {
  SoundManager* manager = StartedManager();
  // The query hands back the very clip the catalogue entry holds, so the two compare equal.
  EXPECT_EQ(manager->Get_Clip("Pin"), manager->soundInfos()[1].audioClip);
  EXPECT_FALSE(manager->Get_Is_Playing_Sound("Pin"));
  manager->Play("Pin");
  EXPECT_TRUE(manager->Get_Is_Playing_Sound("Pin"));
  EXPECT_FALSE(manager->Is_Playing_Music("Pin")) << "only looping records count";
  EXPECT_TRUE(manager->Is_Playing_Music("HomeBg"));
  // Nobody stops "Pin"; the query turns false by itself once the clip has run out.
  Frames(30);
  EXPECT_FALSE(manager->Get_Is_Playing_Sound("Pin"));
}

TEST_F(SoundManagerTest, SettingsReadOnOnlyWhenStoredAsOne) {
  // Each row pairs a key with its own getter and setter, so a switch wired to another switch's key
  // fails under its own trace name.
  struct Case {
    const char* key;
    bool (*read)();
    void (*write)(bool);
  };
  const Case cases[] = {
      {"IsMusicOn", SoundManager::IsMusicOn, SoundManager::SetIsMusicOn},
      {"IsSoundEffectsOn", SoundManager::IsSoundEffectsOn, SoundManager::SetIsSoundEffectsOn},
      {"IsVibrationOn", SoundManager::IsVibrationOn, SoundManager::SetIsVibrationOn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(c.read()) << "a fresh install reads as on";
    EXPECT_FALSE(store_->HasKey(c.key)) << "reading writes nothing";
    // Writes the store directly to reach values the setter never produces. Only 1 reads as on, so
    // 2 and -1 are off just like 0.
    for (const auto& [stored, on] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
      store_->SetInt(c.key, stored);
      EXPECT_EQ(c.read(), on) << "stored " << stored;
    }
    c.write(true);
    EXPECT_EQ(store_->GetInt(c.key), 1);
    // Off has to be written as 0, not by deleting the key, because a missing key reads as on.
    c.write(false);
    EXPECT_EQ(store_->GetInt(c.key), 0);
  }
}

TEST_F(SoundManagerTest, VibratePulsesAtFullStrengthOnlyWhenVibrationIsOn) {
  // Vibrate is static and needs no manager; the setting alone decides whether a pulse is sent.
  SoundManager::Vibrate();
  ASSERT_EQ(haptics_.pulses.size(), 1u);
  EXPECT_FLOAT_EQ(haptics_.pulses[0].amplitude, 1.0f);
  EXPECT_FLOAT_EQ(haptics_.pulses[0].frequency, 1.0f);
  EXPECT_EQ(Events("haptic").size(), 1u);
  SoundManager::SetIsVibrationOn(false);
  SoundManager::Vibrate();
  // The count stays at one, so the second call sent nothing.
  EXPECT_EQ(haptics_.pulses.size(), 1u);
}

}  // namespace
}  // namespace lb::audio::test

#include "engine/ui/button.h"
#include "engine/ui/ui_factory.h"
#include "game/audio/button_sound.h"

namespace lb::audio::test {
namespace {

TEST_F(SoundManagerTest, AButtonWithButtonSoundClicks) {
  SoundManager* manager = StartedManager();
  ui::Button& button = ui::CreateButton(engine_.world(), "Play", nullptr, {200, 120}, "Play");
  button.gameObject().AddComponent<ButtonSound>();
  // No frame has run since the component was added, so it must already be listening to the button
  // at this point.
  button.onClick().Invoke();
  EXPECT_EQ(Ids(manager->playingAudioSources()), std::vector<std::string>{"Click"});
  // Destroyed immediately, so the next click already finds no manager.
  DestroyImmediate(&manager->gameObject());
  button.onClick().Invoke();  // no manager: silent, no crash
}

}  // namespace
}  // namespace lb::audio::test
