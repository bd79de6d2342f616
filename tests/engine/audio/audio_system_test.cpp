/*
 * Drives an AudioSystem by hand, without an engine or a sound device, and checks the life of its
 * voices. Play hands out an id, Update moves time on, and the id answers questions about state,
 * position and volume until the voice ends or is stopped. Time passes only through Update, so with
 * steps of 1/60 s the frame on which a voice starts or ends can be worked out exactly. The backend
 * test looks from the other side, at the voices the system passes on for mixing.
 */
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "tests/engine/audio/audio_test_clips.h"

namespace lb {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records warnings so tests can check that bad input is reported.
class WarningRecorder {
 public:
  // Everything above info level is kept, so a test can compare the number of lines with the number
  // of bad calls it made.
  WarningRecorder() {
    id_ = log::AddSink([this](LogLevel level, std::string_view message) {
      if (level != LogLevel::kInfo) lines.emplace_back(message);
    });
  }
  // The sink captures this object and must not outlive it.
  ~WarningRecorder() { log::RemoveSink(id_); }
  std::vector<std::string> lines;

 private:
  int id_;
};

class AudioSystemTest : public ::testing::Test {
 protected:
  AudioSystemTest() : audio_(AudioSystem::CreateHeadless()) {}
  // Runs `frames` frames of 1/60 s.
  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) audio_->Update(kFrame);
  }
  std::unique_ptr<AudioSystem> audio_;
};

TEST_F(AudioSystemTest, OneShotPlaysThroughFrame29AndEndsAtFrame30) {
  const VoiceId id = audio_->Play(test::ConstantClip(0.5));
  ASSERT_NE(id, kNoVoice);
  EXPECT_TRUE(audio_->IsPlaying(id)) << "a voice without delay plays at once";
  EXPECT_DOUBLE_EQ(audio_->Position(id), 0.0);
  // 0.5 s at 60 frames a second is 30 frames, so the voice has to survive 29 updates and end on
  // the next.
  for (int frame = 1; frame <= 29; ++frame) {
    audio_->Update(kFrame);
    ASSERT_TRUE(audio_->IsPlaying(id)) << "frame " << frame;
    EXPECT_NEAR(audio_->Position(id), frame / 60.0, 1e-6);
  }
  audio_->Update(kFrame);
  EXPECT_FALSE(audio_->IsPlaying(id));
  // A finished voice is forgotten altogether: its id no longer exists and it drops out of the
  // count.
  EXPECT_FALSE(audio_->Exists(id));
  EXPECT_EQ(audio_->voice_count(), 0u);
}

TEST_F(AudioSystemTest, DelayedVoiceIsScheduledUntilTheDelayElapses) {
  struct Case {
    float delay;
    int first_playing_frame;  // the Update after which it plays
  };
  // 0.2 s is 12 frames; a delay ending inside a frame starts at that frame's Update.
  for (const Case c : {Case{0.2f, 12}, Case{0.21f, 13}, Case{0.0f, 0}, Case{-1.0f, 0}}) {
    // Clears the voice of the previous case, which is longer than the few frames run here and
    // would still be playing.
    audio_->StopAll();
    const VoiceId id = audio_->Play(test::ConstantClip(1.0), {.delay = c.delay});
    // A scheduled voice exists but does not count as playing. With 0.21 s, or 12.6 frames, it
    // still waits after 12 updates and plays after the thirteenth.
    for (int frame = 0; frame < c.first_playing_frame; ++frame) {
      ASSERT_TRUE(audio_->IsScheduled(id)) << "delay " << c.delay << " frame " << frame;
      ASSERT_FALSE(audio_->IsPlaying(id));
      ASSERT_TRUE(audio_->Exists(id));
      audio_->Update(kFrame);
    }
    EXPECT_TRUE(audio_->IsPlaying(id)) << "delay " << c.delay;
    EXPECT_FALSE(audio_->IsScheduled(id));
    // The part of the frame after the delay counts as played time.
    const double expected = c.delay > 0 ? c.first_playing_frame / 60.0 - c.delay : 0.0;
    // For 0.21 s the thirteenth update ends at 0.2167 s, so about 0.0067 s of the clip has already
    // been played. For 0.2 s nothing is left over.
    EXPECT_NEAR(audio_->Position(id), expected, 1e-5) << "delay " << c.delay;
  }
}

TEST_F(AudioSystemTest, LoopNeverEndsAndWrapsItsPosition) {
  const VoiceId id = audio_->Play(test::ConstantClip(0.5), {.loop = true});
  Frames(600);  // ten seconds, twenty laps
  EXPECT_TRUE(audio_->IsPlaying(id));
  EXPECT_GE(audio_->Position(id), 0.0);
  EXPECT_LT(audio_->Position(id), 0.5);
  Frames(7);
  // The loop is 30 frames long: 607 frames are 20 full laps and 7 frames.
  EXPECT_NEAR(audio_->Position(id), 7 / 60.0, 1e-4);
  audio_->Update(3.3f);  // a long step wraps several laps at once
  // 7/60 + 3.3 is about 3.417 s, which is six laps of 0.5 s and 0.417 s into the seventh.
  EXPECT_NEAR(audio_->Position(id), std::fmod(7 / 60.0 + 3.3, 0.5), 1e-4);
}

TEST_F(AudioSystemTest, StopEndsPlayingAndScheduledVoices) {
  const VoiceId playing = audio_->Play(test::ConstantClip(1.0), {.loop = true});
  const VoiceId waiting = audio_->Play(test::ConstantClip(1.0), {.delay = 0.5f});
  audio_->Stop(playing);
  audio_->Stop(waiting);
  audio_->Stop(kNoVoice);  // unknown ids are ignored
  audio_->Stop(12345);
  EXPECT_FALSE(audio_->Exists(playing));
  EXPECT_FALSE(audio_->Exists(waiting));
  // The delay was 30 frames, so 60 frames would have been ample for the voice to start had it only
  // been hidden.
  Frames(60);
  EXPECT_FALSE(audio_->IsPlaying(waiting)) << "a stopped scheduled voice never starts";
}

TEST_F(AudioSystemTest, TwoPlaysOfOneClipAreTwoVoicesEndingApart) {
  const AudioClipPtr clip = test::ConstantClip(0.5);
  const VoiceId first = audio_->Play(clip);
  Frames(10);
  const VoiceId second = audio_->Play(clip);
  EXPECT_NE(first, second);
  EXPECT_EQ(audio_->voice_count(), 2u);
  // The first voice has now had 30 frames and is over, while the second has had 20 and needs ten
  // more.
  Frames(20);
  EXPECT_FALSE(audio_->Exists(first));
  EXPECT_TRUE(audio_->IsPlaying(second));
  Frames(10);
  EXPECT_FALSE(audio_->Exists(second));
}

TEST_F(AudioSystemTest, StartPositionShortensAOneShot) {
  const VoiceId id = audio_->Play(test::ConstantClip(0.5), {.start_position = 0.25f});
  EXPECT_DOUBLE_EQ(audio_->Position(id), 0.25);
  // Starting at 0.25 s leaves half of the clip, 15 frames.
  Frames(14);
  EXPECT_TRUE(audio_->IsPlaying(id));
  Frames(1);
  EXPECT_FALSE(audio_->Exists(id));
}

TEST_F(AudioSystemTest, BadInputIsReportedAndPlaysNothing) {
  WarningRecorder warnings;
  EXPECT_EQ(audio_->Play(nullptr), kNoVoice);
  EXPECT_EQ(
      audio_->Play(std::make_shared<const AudioClip>("empty", 48000, 1, std::vector<int16_t>{})),
      kNoVoice);
  // A start exactly at the end already counts as past it for a one-shot, because nothing would be
  // left to play.
  EXPECT_EQ(audio_->Play(test::ConstantClip(0.5), {.start_position = 0.5f}), kNoVoice);
  EXPECT_EQ(warnings.lines.size(), 3u);
  EXPECT_EQ(audio_->voice_count(), 0u);
  // A looping start past the end wraps instead.
  const VoiceId looped =
      audio_->Play(test::ConstantClip(0.5), {.loop = true, .start_position = 1.2f});
  // 1.2 s is two laps of 0.5 s and 0.2 s more.
  EXPECT_NEAR(audio_->Position(looped), 0.2, 1e-6);
}

TEST_F(AudioSystemTest, VolumesAreClampedAndStepsSanitised) {
  const VoiceId id = audio_->Play(test::ConstantClip(1.0), {.volume = 3.0f});
  EXPECT_FLOAT_EQ(audio_->Volume(id), 1.0f);
  // Not-a-number becomes silence. The call still returns true, because the result tells whether
  // the voice exists, not whether the value was usable; the unknown id 999 gives false.
  EXPECT_TRUE(audio_->SetVolume(id, std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FLOAT_EQ(audio_->Volume(id), 0.0f);
  EXPECT_TRUE(audio_->SetVolume(id, 0.25f));
  EXPECT_FLOAT_EQ(audio_->Volume(id), 0.25f);
  EXPECT_FALSE(audio_->SetVolume(999, 0.5f));
  // Negative and infinite steps are dropped entirely, so the position below is still exactly zero.
  audio_->Update(-1.0f);
  audio_->Update(std::numeric_limits<float>::infinity());
  EXPECT_DOUBLE_EQ(audio_->Position(id), 0.0);
  audio_->SetMasterVolume(-2.0f);
  EXPECT_FLOAT_EQ(audio_->master_volume(), 0.0f);
}

TEST_F(AudioSystemTest, BackendHearsOnlyVoicesPastTheirDelay) {
  auto backend = std::make_unique<NullAudioBackend>();
  // Ownership moves into the audio system on the next line; this pointer stays usable as long as
  // `audio` lives.
  const NullAudioBackend* seen = backend.get();
  AudioSystem audio(std::move(backend));
  audio.Play(test::ConstantClip(1.0));
  audio.Play(test::ConstantClip(1.0), {.delay = 0.1f});
  // No update has run yet, so Play itself already tells the backend about the new voice. The
  // delayed one is held back until its 0.1 s, six frames, are over.
  EXPECT_EQ(seen->last_voice_count(), 1u);
  for (int i = 0; i < 6; ++i) audio.Update(kFrame);
  EXPECT_EQ(seen->last_voice_count(), 2u);
}

TEST(AudioSystemCurrent, DestroyingTheCurrentSystemClearsIt) {
  auto audio = AudioSystem::CreateHeadless();
  AudioSystem::SetCurrent(audio.get());
  EXPECT_EQ(AudioSystem::Current(), audio.get());
  EXPECT_FALSE(audio->has_device());
  // Current must not be left pointing at a destroyed system, since others look it up there.
  audio.reset();
  EXPECT_EQ(AudioSystem::Current(), nullptr);
}

}  // namespace
}  // namespace lb
