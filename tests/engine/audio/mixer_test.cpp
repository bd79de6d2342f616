/*
 * Renders short stretches of sound and compares them sample by sample with the clips they came
 * from. Each test hands the mixer a snapshot, the full list of voices that should sound, and then
 * pulls frames with Render. The mixer matches voices between snapshots by id and keeps its own
 * cursor for each, so applying a new snapshot changes gains or drops voices without moving those
 * that go on. Gain changes, removals and starts in the middle of a clip are spread over
 * kRampFrames frames to avoid jumps.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <vector>

#include "tests/engine/audio/audio_test_clips.h"

namespace lb {
namespace {

// Renders `frames` stereo frames and returns the left channel (checking right equals left for
// mono clips).
std::vector<float> RenderLeft(Mixer& mixer, int frames) {
  // Filled with a value no mix can produce, so frames that Render failed to write would stand out,
  // silent ones included.
  std::vector<float> stereo(static_cast<std::size_t>(frames) * 2, 99.0f);
  mixer.Render(stereo.data(), frames);
  std::vector<float> left(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    left[i] = stereo[i * 2];
    EXPECT_FLOAT_EQ(stereo[i * 2 + 1], left[i]) << "frame " << i;
  }
  return left;
}

// The default id matters: two snapshots built here describe the same voice unless told otherwise.
// The position is in seconds, not frames.
MixSnapshot One(const AudioClipPtr& clip, float volume = 1.0f, bool loop = false,
                double position = 0.0, VoiceId id = 1) {
  return MixSnapshot{1.0f, {MixVoice{id, clip, volume, loop, position}}};
}

TEST(MixerTest, OneShotPlaysItsSamplesThenSilence) {
  Mixer mixer(kAudioSampleRate);
  const AudioClipPtr ramp = test::RampClip(100);
  mixer.Apply(One(ramp, 0.5f));
  const std::vector<float> out = RenderLeft(mixer, 256);
  // The clip stores 16-bit samples, so the expected level is read back from the clip and not
  // computed from the ramp. A voice starting at the beginning has its full gain from the first
  // frame, without a fade.
  for (int i = 0; i < 100; ++i) ASSERT_FLOAT_EQ(out[i], 0.5f * FromPcm16(ramp->samples()[i])) << i;
  for (int i = 100; i < 256; ++i) ASSERT_EQ(out[i], 0.0f) << i;
}

TEST(MixerTest, LoopWrapsAndKeepsItsOwnCursorAcrossSnapshots) {
  Mixer mixer(kAudioSampleRate);
  const AudioClipPtr ramp = test::RampClip(100);
  mixer.Apply(One(ramp, 1.0f, true));
  std::vector<float> out = RenderLeft(mixer, 250);
  // 250 frames are two and a half laps, which leaves the cursor at sample 50.
  for (int i = 0; i < 250; ++i) ASSERT_FLOAT_EQ(out[i], FromPcm16(ramp->samples()[i % 100])) << i;
  // A later snapshot of the same voice does not move the cursor it already has.
  mixer.Apply(One(ramp, 1.0f, true, /*position=*/0.0009));
  out = RenderLeft(mixer, 10);
  // Playback goes on from sample 50. Had the new position been taken, 0.0009 s would have put it
  // near sample 43.
  for (int i = 0; i < 10; ++i)
    ASSERT_FLOAT_EQ(out[i], FromPcm16(ramp->samples()[(250 + i) % 100])) << i;
}

TEST(MixerTest, RemovedVoiceFadesOutWithoutAJump) {
  Mixer mixer(kAudioSampleRate);
  mixer.Apply(One(test::ConstantClip(1.0, 0.8f), 1.0f, true));
  RenderLeft(mixer, 64);
  // A snapshot without voices removes the one playing. It must fade from its last level instead of
  // stopping dead.
  mixer.Apply(MixSnapshot{});
  const std::vector<float> out = RenderLeft(mixer, Mixer::kRampFrames + 16);
  EXPECT_NEAR(out[0], 0.8f, 0.01f);
  for (int i = 1; i < Mixer::kRampFrames; ++i) {
    ASSERT_LE(out[i], out[i - 1]) << i;
    // The limit on each step is what rules out a click: the level may neither rise nor fall by
    // 0.01 or more between two frames.
    ASSERT_LT(out[i - 1] - out[i], 0.01f) << i;
  }
  EXPECT_EQ(out.back(), 0.0f);
  // The voice stays active while it fades and is dropped only once it is silent.
  EXPECT_EQ(mixer.ActiveVoices(), 0u);
}

TEST(MixerTest, GainChangesRampAndMidClipStartsFadeIn) {
  Mixer mixer(kAudioSampleRate);
  const AudioClipPtr level = test::ConstantClip(1.0, 1.0f);
  mixer.Apply(One(level, 1.0f, false, /*position=*/0.5));
  // One frame more than the ramp, so the last one is past the fade and at full gain.
  std::vector<float> out = RenderLeft(mixer, Mixer::kRampFrames + 1);
  EXPECT_LT(out[0], 0.01f);
  EXPECT_FLOAT_EQ(out.back(), 1.0f);
  // Master volume goes to a quarter: the level glides down to 0.25.
  MixSnapshot quieter = One(level, 1.0f, false, 0.5);
  quieter.master_volume = 0.25f;
  mixer.Apply(quieter);
  out = RenderLeft(mixer, Mixer::kRampFrames);
  // The glide starts from the old level of 1, so the first frame is still close to it; the last
  // frame of the ramp lands exactly on 0.25.
  EXPECT_GT(out[0], 0.9f);
  EXPECT_FLOAT_EQ(out.back(), 0.25f);
}

TEST(MixerTest, ResamplesOtherRatesByInterpolating) {
  Mixer mixer(kAudioSampleRate);
  const AudioClipPtr half_rate = test::RampClip(100, kAudioSampleRate / 2);
  mixer.Apply(One(half_rate));
  const std::vector<float> out = RenderLeft(mixer, 200);
  const auto s = half_rate->samples();
  // At half the output rate each output frame moves the cursor by half a sample: frame 10 falls on
  // sample 5, and frame 11 halfway between samples 5 and 6.
  EXPECT_FLOAT_EQ(out[10], FromPcm16(s[5]));
  EXPECT_FLOAT_EQ(out[11], 0.5f * (FromPcm16(s[5]) + FromPcm16(s[6])));
}

TEST(MixerTest, StereoClipKeepsItsChannelsAndTheSumIsClamped) {
  Mixer mixer(kAudioSampleRate);
  std::vector<float> lr;
  for (int i = 0; i < 64; ++i) lr.insert(lr.end(), {0.7f, -0.7f});
  const auto stereo = std::make_shared<const AudioClip>("lr", kAudioSampleRate, 2, lr);
  // Two voices with different ids play the same clip, so the channels add up to 1.4 and -1.4 and
  // have to be held to 1 and -1.
  mixer.Apply(MixSnapshot{
      1.0f, {MixVoice{1, stereo, 1.0f, false, 0.0}, MixVoice{2, stereo, 1.0f, false, 0.0}}});
  std::vector<float> out(2 * 32);
  mixer.Render(out.data(), 32);
  EXPECT_FLOAT_EQ(out[0], 1.0f);
  EXPECT_FLOAT_EQ(out[1], -1.0f);
}

// A clip whose samples are still being made keeps its voice's time silently and comes in, fading
// in, once they are there: the audio thread never waits for them.
TEST(MixerTest, AClipNotYetMadeKeepsTimeSilentlyAndFadesInWhenReady) {
  Mixer mixer(kAudioSampleRate);
  // Holds the maker back, so the clip is certain to be unfinished during the first render.
  std::atomic<bool> release{false};
  const auto late =
      std::make_shared<const AudioClip>("late", kAudioSampleRate, 1, 1000, [&release] {
        while (!release.load()) std::this_thread::yield();
        return std::vector<int16_t>(1000, ToPcm16(0.5f));
      });
  AudioClip::Prepare(late);
  mixer.Apply(One(late));
  std::vector<float> out = RenderLeft(mixer, 100);
  for (float s : out) ASSERT_EQ(s, 0.0f);
  release = true;
  late->samples();  // waits until made
  ASSERT_TRUE(late->ready());
  out = RenderLeft(mixer, Mixer::kRampFrames + 10);
  EXPECT_LT(out[0], 0.01f) << "joined in the middle: it fades in";
  EXPECT_FLOAT_EQ(out.back(), FromPcm16(ToPcm16(0.5f)));
  // Its cursor kept time: 100 + 250 frames in, 650 are left before the clip ends.
  out = RenderLeft(mixer, 700);
  // This render starts 350 frames into the clip of 1000, so index 640 is sample 990, still
  // sounding, and index 660 would be sample 1010, past the end.
  EXPECT_NE(out[640], 0.0f);
  EXPECT_EQ(out[660], 0.0f);
}

}  // namespace
}  // namespace lb
