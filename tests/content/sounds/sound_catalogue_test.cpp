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
  static const SoundEntry& Entry(const std::string& id) {
    const auto it = std::find_if(catalogue_->begin(), catalogue_->end(),
                                 [&](const SoundEntry& e) { return e.id == id; });
    EXPECT_NE(it, catalogue_->end()) << id;
    return *it;
  }
  static std::vector<SoundEntry>* catalogue_;
};

std::vector<SoundEntry>* SoundCatalogueTest::catalogue_ = nullptr;

// Absolute differences between neighbouring samples of one channel.
std::vector<float> Steps(const AudioClip& clip, int channel) {
  const auto& s = clip.samples();
  const int c = clip.channels();
  std::vector<float> steps;
  for (std::size_t i = 1; i < clip.frame_count(); ++i) {
    steps.push_back(std::abs(s[i * c + channel] - s[(i - 1) * c + channel]));
  }
  return steps;
}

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
    EXPECT_TRUE(ids.insert(e.id).second) << "duplicate " << e.id;
    ASSERT_TRUE(e.clip) << e.id;
    EXPECT_EQ(e.clip->sample_rate(), kAudioSampleRate) << e.id;
    EXPECT_GT(e.volume, 0.0f) << e.id;
    EXPECT_LE(e.volume, 1.0f) << e.id;
    EXPECT_EQ(e.is_music, e.id == "HomeBg") << e.id;
    EXPECT_EQ(e.play_and_loop_on_start, e.id == "HomeBg") << e.id;
  }
  EXPECT_EQ(ids, expected);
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
    EXPECT_GE(length, c.min_seconds - 1e-9) << c.id;
    EXPECT_LE(length, c.max_seconds + 1e-9) << c.id;
  }
}

TEST_F(SoundCatalogueTest, NoClipClipsAndNoneIsSilent) {
  const float headroom = std::pow(10.0f, -1.0f / 20.0f);  // -1 dBFS
  for (const SoundEntry& e : *catalogue_) {
    float peak = 0.0f;
    double sum = 0.0;
    for (float s : e.clip->samples()) {
      ASSERT_TRUE(std::isfinite(s)) << e.id;
      peak = std::max(peak, std::abs(s));
      sum += static_cast<double>(s) * s;
    }
    const double rms = std::sqrt(sum / static_cast<double>(e.clip->samples().size()));
    EXPECT_LT(peak, headroom) << e.id;
    EXPECT_GT(peak, 0.5f) << e.id << " is far too quiet";
    EXPECT_GT(rms, 0.005) << e.id << " is nearly silent";
  }
}

TEST_F(SoundCatalogueTest, OneShotsStartAndEndAtSilence) {
  // A sound that starts or stops on a large sample value clicks. (Loops are checked below.)
  for (const SoundEntry& e : *catalogue_) {
    if (e.id == "HomeBg" || e.id == "Time" || e.id == "Roll") continue;
    const auto& s = e.clip->samples();
    for (int c = 0; c < e.clip->channels(); ++c) {
      EXPECT_LT(std::abs(s[c]), 0.05f) << e.id << " starts with a click";
      EXPECT_LT(std::abs(s[s.size() - e.clip->channels() + c]), 0.01f) << e.id << " ends abruptly";
    }
  }
}

TEST_F(SoundCatalogueTest, LoopsJoinWithoutAClick) {
  for (const char* id : {"HomeBg", "Time", "Roll"}) {
    const AudioClip& clip = *Entry(id).clip;
    const auto& s = clip.samples();
    const int c = clip.channels();
    for (int ch = 0; ch < c; ++ch) {
      const float seam = std::abs(s[ch] - s[s.size() - c + ch]);
      const float typical = Percentile(Steps(clip, ch), 0.95);
      EXPECT_LE(seam, typical) << id << " channel " << ch << ": the seam jumps " << seam;
    }
  }
}

TEST_F(SoundCatalogueTest, GenerationIsDeterministic) {
  const std::vector<SoundEntry> again = BuildSoundCatalogue();
  ASSERT_EQ(again.size(), catalogue_->size());
  for (std::size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].id, (*catalogue_)[i].id);
    EXPECT_TRUE(again[i].clip->samples() == (*catalogue_)[i].clip->samples()) << again[i].id;
  }
}

TEST_F(SoundCatalogueTest, ExportWritesReadableWavsAndReportsFailure) {
  const auto root =
      std::filesystem::temp_directory_path() / ("lb_sounds_test_" + std::to_string(getpid()));
  const auto dir = root / "nested" / "sounds";
  ASSERT_TRUE(ExportSounds(dir, *catalogue_));
  for (const SoundEntry& e : *catalogue_) {
    const AudioClipPtr back = ReadWav(dir / (e.id + ".wav"));
    ASSERT_TRUE(back) << e.id;
    EXPECT_EQ(back->name(), e.id);
    EXPECT_EQ(back->channels(), e.clip->channels());
    EXPECT_EQ(back->sample_rate(), e.clip->sample_rate());
    ASSERT_EQ(back->frame_count(), e.clip->frame_count()) << e.id;
    float worst = 0.0f;
    for (std::size_t i = 0; i < back->samples().size(); ++i) {
      worst = std::max(worst, std::abs(back->samples()[i] - e.clip->samples()[i]));
    }
    EXPECT_LE(worst, 1.0f / 32767.0f) << e.id;
  }
  // A folder that cannot exist: its parent is a file.
  std::ofstream(root / "file") << "x";
  EXPECT_FALSE(ExportSounds(root / "file" / "sounds", *catalogue_));
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace lb
