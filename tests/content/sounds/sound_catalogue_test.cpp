/*
 * Checks the built sound catalogue as data: ids, lengths, levels, clip edges, loop seams,
 * repeatability and WAV export, with nothing played. The tests share one catalogue through a
 * static pointer and read it without changing its entries, so they can run in any order. They rely
 * on a clip synthesising its samples at the first request and then keeping them. Two tests build a
 * second catalogue, because they need clips nobody has asked for yet or an independent synthesis
 * to compare with.
 */
#include "content/sounds/sound_catalogue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/wav_file.h"
#include "engine/core/log.h"

namespace lb {
namespace {

// The catalogue is built once for the suite: it is the slowest part of these tests.
class SoundCatalogueTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { catalogue_ = new std::vector<SoundEntry>(BuildSoundCatalogue()); }
  static void TearDownTestSuite() {
    delete catalogue_;
    catalogue_ = nullptr;
  }
  // The reference points into the shared vector, so it stays good until the suite is torn down.
  static const SoundEntry& Entry(const std::string& id) {
    const auto it = std::find_if(catalogue_->begin(), catalogue_->end(),
                                 [&](const SoundEntry& e) { return e.id == id; });
    EXPECT_NE(it, catalogue_->end()) << id;
    return *it;
  }
  static std::vector<SoundEntry>* catalogue_;
};

std::vector<SoundEntry>* SoundCatalogueTest::catalogue_ = nullptr;

// A clip's samples as floats in [-1, 1].
std::vector<float> Floats(const AudioClip& clip) {
  // The samples stay interleaved as the clip holds them: channel c of frame i is at i * channels +
  // c.
  std::vector<float> out;
  for (const int16_t s : clip.samples()) out.push_back(FromPcm16(s));
  return out;
}

// Absolute differences between neighbouring samples of one channel.
std::vector<float> Steps(const AudioClip& clip, int channel) {
  const std::vector<float> s = Floats(clip);
  const int c = clip.channels();
  std::vector<float> steps;
  // Starts at frame 1 because each step looks back one frame. In a stereo clip, channel 1 first
  // compares s[3] with s[1].
  for (std::size_t i = 1; i < clip.frame_count(); ++i) {
    steps.push_back(std::abs(s[i * c + channel] - s[(i - 1) * c + channel]));
  }
  return steps;
}

// Takes its values by copy because nth_element reorders them. The rank is cut down to a whole
// index: 11 values at p = 0.95 give 9.5, so index 9, the second largest. The values must not be
// empty.
float Percentile(std::vector<float> values, double p) {
  const auto at = values.begin() + static_cast<std::ptrdiff_t>(p * (values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

TEST_F(SoundCatalogueTest, HoldsEveryIdOnceWithOnlyTheHomeMusicStartingLooped) {
  const std::set<std::string> expected = {
      "Click", "BallRoll",      "Pin",      "Strike", "Spare",        "Open",      "Time",
      "Alert", "LevelComplete", "GameOver", "Roll",   "FortuneWheel", "CoinSpend", "HomeBg"};
  std::set<std::string> ids;
  for (const SoundEntry& e : *catalogue_) {
    // The set alone would swallow a repeated id and still equal the expected one, so the result of
    // the insert is checked too.
    EXPECT_TRUE(ids.insert(e.id).second) << "duplicate " << e.id;
    ASSERT_TRUE(e.clip) << e.id;
    EXPECT_EQ(e.clip->sample_rate(), kAudioSampleRate) << e.id;
    EXPECT_GT(e.volume, 0.0f) << e.id;
    EXPECT_LE(e.volume, 1.0f) << e.id;
    // Comparing the flag with the id test checks both directions: HomeBg must have it and the
    // others must not.
    EXPECT_EQ(e.is_music, e.id == "HomeBg") << e.id;
    EXPECT_EQ(e.play_and_loop_on_start, e.id == "HomeBg") << e.id;
  }
  EXPECT_EQ(ids, expected);
}

// Every clip's length is declared before anything is synthesised (so timings never wait for
// synthesis): each recipe must make exactly what it declares, and building the catalogue makes
// nothing.
TEST_F(SoundCatalogueTest, BuildingMakesNothingAndEachSoundIsTheLengthItDeclares) {
  // A fresh catalogue is needed for the zero count, as other tests may already have made the
  // shared clips' samples.
  const std::vector<SoundEntry> fresh = BuildSoundCatalogue();
  for (const SoundEntry& e : fresh) EXPECT_EQ(e.clip->times_made(), 0) << e.id;
  std::vector<std::string> errors;
  const int sink = log::AddSink([&](LogLevel level, std::string_view message) {
    if (level == LogLevel::kError) errors.emplace_back(message);
  });
  for (const SoundEntry& e : *catalogue_) {
    // Two samples to a frame: this also holds every clip to stereo.
    EXPECT_EQ(e.clip->samples().size(), e.clip->frame_count() * 2) << e.id;
    // The count is 1 whether this test runs alone or after others that read the same clips.
    EXPECT_EQ(e.clip->times_made(), 1) << e.id;
  }
  // The sink writes to a local vector, so it has to go before the function returns.
  log::RemoveSink(sink);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SoundCatalogueTest, LengthsFitTheirUse) {
  const struct {
    const char* id;
    double min_seconds;
    double max_seconds;
  } cases[] = {
      {"Click", 0.02, 0.1},       {"BallRoll", 2.0, 3.0},      {"Pin", 0.4, 1.5},
      {"Time", 1.0, 1.0},         {"Alert", 0.2, 0.8},         {"Roll", 0.5, 2.0},
      {"CoinSpend", 0.2, 0.8},    {"Strike", 1.0, 2.5},        {"Spare", 0.6, 2.0},
      {"Open", 0.3, 1.0},         {"LevelComplete", 1.5, 4.0}, {"GameOver", 1.5, 4.0},
      {"FortuneWheel", 0.8, 2.5}, {"HomeBg", 30.0, 120.0},
  };
  for (const auto& c : cases) {
    const double length = Entry(c.id).clip->length_seconds();
    // The slack of 1e-9 keeps rounding from failing a length that sits on its limit, as Time must
    // with both limits at 1.0.
    EXPECT_GE(length, c.min_seconds - 1e-9) << c.id;
    EXPECT_LE(length, c.max_seconds + 1e-9) << c.id;
  }
}

TEST_F(SoundCatalogueTest, NoClipClipsAndNoneIsSilent) {
  // 10^(-1/20) is about 0.891 of full scale.
  const float headroom = std::pow(10.0f, -1.0f / 20.0f);  // -1 dBFS
  for (const SoundEntry& e : *catalogue_) {
    float peak = 0.0f;
    double sum = 0.0;
    for (float s : Floats(*e.clip)) {
      peak = std::max(peak, std::abs(s));
      sum += static_cast<double>(s) * s;
    }
    const double rms = std::sqrt(sum / static_cast<double>(e.clip->samples().size()));
    EXPECT_LT(peak, headroom) << e.id;
    EXPECT_GT(peak, 0.5f) << e.id << " is far too quiet";
    // The music is made at a fixed level (content/sounds/home_music.cpp) that must keep its peak
    // at -1.5 dBFS: a change to the tune needs the level worked out again.
    if (e.is_music) {
      // -1.5 dBFS is 10^(-1.5/20), about 0.841, so peaks from 0.83 to 0.85 pass.
      EXPECT_NEAR(peak, 0.84f, 0.01f) << "the music's level no longer fits it";
    }
    // The peak alone would let through a clip with one loud spike and nothing else; the mean level
    // catches that.
    EXPECT_GT(rms, 0.005) << e.id << " is nearly silent";
  }
}

TEST_F(SoundCatalogueTest, OneShotsStartAndEndAtSilence) {
  // A sound that starts or stops on a large sample value clicks. (Loops are checked below.)
  for (const SoundEntry& e : *catalogue_) {
    if (e.id == "HomeBg" || e.id == "Time" || e.id == "Roll") continue;
    const std::vector<float> s = Floats(*e.clip);
    for (int c = 0; c < e.clip->channels(); ++c) {
      EXPECT_LT(std::abs(s[c]), 0.05f) << e.id << " starts with a click";
      // The index is channel c of the last frame: with 8 stereo samples, 6 and 7. The end is held
      // to a tighter limit than the start.
      EXPECT_LT(std::abs(s[s.size() - e.clip->channels() + c]), 0.01f) << e.id << " ends abruptly";
    }
  }
}

TEST_F(SoundCatalogueTest, LoopsJoinWithoutAClick) {
  for (const char* id : {"HomeBg", "Time", "Roll"}) {
    const AudioClip& clip = *Entry(id).clip;
    const std::vector<float> s = Floats(clip);
    const int c = clip.channels();
    for (int ch = 0; ch < c; ++ch) {
      // The jump playback makes on going from the last frame back to the first.
      const float seam = std::abs(s[ch] - s[s.size() - c + ch]);
      // The limit comes from the clip itself: the seam may be no larger than the step that 95 % of
      // its neighbouring samples stay within, so a bright sound is allowed more than a soft one.
      const float typical = Percentile(Steps(clip, ch), 0.95);
      EXPECT_LE(seam, typical) << id << " channel " << ch << ": the seam jumps " << seam;
    }
  }
}

TEST_F(SoundCatalogueTest, GenerationIsDeterministic) {
  const std::vector<SoundEntry> again = BuildSoundCatalogue();
  // The loop below indexes both catalogues together, so a difference in size has to stop the test
  // here.
  ASSERT_EQ(again.size(), catalogue_->size());
  for (std::size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].id, (*catalogue_)[i].id);
    EXPECT_TRUE(std::ranges::equal(again[i].clip->samples(), (*catalogue_)[i].clip->samples()))
        << again[i].id;
  }
}

TEST_F(SoundCatalogueTest, ExportWritesReadableWavsAndReportsFailure) {
  // The process id keeps test runs going on at the same time out of each other's folders.
  const auto root =
      std::filesystem::temp_directory_path() / ("lb_sounds_test_" + std::to_string(getpid()));
  // Neither level exists yet, so the export has to create the parent folders as well.
  const auto dir = root / "nested" / "sounds";
  ASSERT_TRUE(ExportSounds(dir, *catalogue_));
  for (const SoundEntry& e : *catalogue_) {
    const AudioClipPtr back = ReadWav(dir / (e.id + ".wav"));
    ASSERT_TRUE(back) << e.id;
    EXPECT_EQ(back->name(), e.id);
    EXPECT_EQ(back->channels(), e.clip->channels());
    EXPECT_EQ(back->sample_rate(), e.clip->sample_rate());
    ASSERT_EQ(back->frame_count(), e.clip->frame_count()) << e.id;
    // Exact equality is fair because 16-bit samples go into the file and come back without
    // conversion loss.
    EXPECT_TRUE(std::ranges::equal(back->samples(), e.clip->samples())) << e.id;
  }
  // A folder that cannot exist: its parent is a file.
  std::ofstream(root / "file") << "x";
  EXPECT_FALSE(ExportSounds(root / "file" / "sounds", *catalogue_));
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace lb
