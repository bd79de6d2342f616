// AudioSource over the frame loop: playing, delays, restarts, volume, and stopping with its
// component; AudioEngineSystem advancing playback and suspending the device in the background.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_engine_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "tests/engine/audio/audio_test_clips.h"

namespace lb {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Joins the three parts a source needs: an engine whose world holds the objects, a headless audio
// system made current so that sources find it, and the AudioEngineSystem that advances it with
// each frame. Warnings are collected, so a test can check what was reported.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() : audio_(AudioSystem::CreateHeadless()) {
    AudioSystem::SetCurrent(audio_.get());
    // The engine is given a plain pointer to a member that is destroyed before engine_ itself,
    // which is why the destructor takes it out again first.
    engine_.AddSystem(&audio_engine_);
    log_sink_ = log::AddSink([this](LogLevel level, std::string_view message) {
      if (level != LogLevel::kInfo) warnings_.emplace_back(message);
    });
  }
  ~AudioSourceTest() override {
    // The sink captures this fixture, so it must be gone before the fixture is.
    log::RemoveSink(log_sink_);
    engine_.RemoveSystem(&audio_engine_);
  }

  AudioSource* MakeSource(AudioClipPtr clip, bool loop = false) {
    GameObject* object = engine_.world().CreateObject("speaker");
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(std::move(clip));
    source->SetLoop(loop);
    return source;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.RunFrame(kFrame);
  }

  // Members are destroyed in reverse order, so the world and its sources go last, after audio_.
  // Destroying the current audio system clears it, so sources torn down later do not find a dead
  // one.
  Engine engine_;
  std::unique_ptr<AudioSystem> audio_;
  AudioEngineSystem audio_engine_;
  std::vector<std::string> warnings_;
  int log_sink_ = 0;
};

TEST_F(AudioSourceTest, OneShotFollowsTheFrameLoopAndEndsWhileALoopGoesOn) {
  AudioSource* shot = MakeSource(test::ConstantClip(0.5));
  AudioSource* loop = MakeSource(test::ConstantClip(0.25), /*loop=*/true);
  shot->Play();
  loop->Play();
  EXPECT_TRUE(shot->isPlaying());
  EXPECT_FALSE(shot->isScheduled());
  EXPECT_FLOAT_EQ(shot->time(), 0.0f);
  // The 0.5 s clip lasts 30 frames, so after 29 there is one frame left to play.
  Frames(29);
  EXPECT_TRUE(shot->isPlaying());
  EXPECT_NEAR(shot->time(), 29.0 / 60.0, 1e-5);
  Frames(1);
  EXPECT_FALSE(shot->isPlaying()) << "the frame that reaches the end of the clip ends it";
  EXPECT_FLOAT_EQ(shot->time(), 0.0f);
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_NEAR(loop->time(), 0.0, 1e-5) << "30 frames are exactly two turns of a 0.25 s loop";
  // Ten more seconds are 40 laps of the loop. The single voice counted afterwards also shows that
  // the finished one-shot left none behind.
  Frames(600);
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_EQ(audio_->voice_count(), 1u);
}

TEST_F(AudioSourceTest, DelayedPlayWaitsAsPlayingAndStartsWhenTheDelayRunsOut) {
  struct Case {
    float delay;
    int frames_waiting;  // frames after which it is still scheduled
  };
  // 0.2 s is 12 frames: the source still waits after 11 and starts with the twelfth. A zero or
  // negative delay starts at once, without ever being scheduled.
  for (const Case c : {Case{0.2f, 11}, Case{0.0f, 0}, Case{-1.0f, 0}}) {
    SCOPED_TRACE(c.delay);
    AudioSource* source = MakeSource(test::ConstantClip(1.0));
    source->PlayDelayed(c.delay);
    EXPECT_TRUE(source->isPlaying()) << "a scheduled source counts as playing";
    EXPECT_EQ(source->isScheduled(), c.frames_waiting > 0);
    Frames(c.frames_waiting);
    if (c.frames_waiting > 0) {
      EXPECT_TRUE(source->isScheduled());
      EXPECT_FLOAT_EQ(source->time(), 0.0f);
      Frames(1);
    }
    EXPECT_FALSE(source->isScheduled());
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
  }
}

TEST_F(AudioSourceTest, PlayingAgainRestartsFromTheStartTimeWithOneVoice) {
  AudioSource* source = MakeSource(test::ConstantClip(1.0));
  source->Play();
  Frames(30);
  EXPECT_NEAR(source->time(), 0.5, 1e-5);
  // Setting the time and playing again replaces the running voice instead of adding a second one.
  // Playback goes on from 0.25 s, so six frames (0.1 s) later it stands at 0.35 s.
  source->SetTime(0.25f);
  source->Play();
  EXPECT_EQ(audio_->voice_count(), 1u);
  EXPECT_NEAR(source->time(), 0.25, 1e-6);
  Frames(6);
  EXPECT_NEAR(source->time(), 0.35, 1e-5);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndReachesThePlayingVoice) {
  AudioSource* source = MakeSource(test::ConstantClip(1.0));
  source->SetVolume(0.5f);
  source->Play();
  // The volume is read from the voice in the audio system, to show that the source passes it on
  // both when it starts and while it plays.
  EXPECT_FLOAT_EQ(audio_->Volume(source->voice()), 0.5f);
  source->SetVolume(3.0f);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  EXPECT_FLOAT_EQ(audio_->Volume(source->voice()), 1.0f);
  source->SetVolume(-1.0f);
  EXPECT_FLOAT_EQ(audio_->Volume(source->voice()), 0.0f);
}

TEST_F(AudioSourceTest, DisablingDeactivatingOrDestroyingStopsTheVoice) {
  AudioSource* disabled = MakeSource(test::ConstantClip(1.0), true);
  AudioSource* deactivated = MakeSource(test::ConstantClip(1.0), true);
  AudioSource* destroyed = MakeSource(test::ConstantClip(1.0), true);
  AudioSource* delayed = MakeSource(test::ConstantClip(1.0), true);
  for (AudioSource* s : {disabled, deactivated, destroyed}) s->Play();
  delayed->PlayDelayed(0.5f);
  // A scheduled voice counts too: three playing and one waiting make four.
  EXPECT_EQ(audio_->voice_count(), 4u);

  disabled->SetEnabled(false);
  deactivated->gameObject().SetActive(false);
  Destroy(&destroyed->gameObject());
  delayed->SetEnabled(false);
  // These three are checked before any frame runs, because disabling and deactivating stop a voice
  // at once. The destroyed source is covered by the voice count after the frame.
  EXPECT_FALSE(disabled->isPlaying());
  EXPECT_FALSE(deactivated->isPlaying());
  EXPECT_FALSE(delayed->isPlaying()) << "a scheduled start is cancelled too";
  Frames(1);  // Destroy takes effect at the end of the frame
  EXPECT_EQ(audio_->voice_count(), 0u);

  // Starts the count afresh, so the one warning expected below can only come from playing a
  // disabled source.
  warnings_.clear();
  disabled->Play();
  EXPECT_FALSE(disabled->isPlaying());
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("disabled"), std::string::npos) << warnings_[0];
}

TEST_F(AudioSourceTest, WithoutAnAudioSystemOrAClipNothingPlaysAndItIsLogged) {
  AudioSource* no_clip = MakeSource(nullptr);
  no_clip->Play();
  EXPECT_FALSE(no_clip->isPlaying());
  EXPECT_EQ(warnings_.size(), 1u);

  AudioSource* source = MakeSource(test::ConstantClip(1.0));
  // The source has a clip this time, so the missing audio system is the only reason left not to
  // play. The warnings add up over the test, hence two below.
  AudioSystem::SetCurrent(nullptr);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(warnings_.size(), 2u);
  Frames(1);  // the system does nothing without an audio system
  AudioSystem::SetCurrent(audio_.get());
  EXPECT_EQ(audio_->voice_count(), 0u);
}

TEST_F(AudioSourceTest, BackgroundSuspendsTheDeviceAndNoVoiceAdvances) {
  AudioSource* source = MakeSource(test::ConstantClip(1.0), true);
  source->Play();
  Frames(6);
  engine_.SetPaused(true);
  EXPECT_TRUE(audio_->suspended());
  // Five seconds pass in the background, far longer than the 1 s loop, yet the position stays at
  // the 0.1 s reached by the six frames before the pause. Six frames after resuming it is 0.2 s.
  engine_.AdvanceBackground(5.0);
  engine_.SetPaused(false);
  EXPECT_FALSE(audio_->suspended());
  EXPECT_NEAR(source->time(), 0.1, 1e-5);
  Frames(6);
  EXPECT_NEAR(source->time(), 0.2, 1e-5);
}

}  // namespace
}  // namespace lb
