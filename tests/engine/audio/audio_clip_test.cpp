// Clips whose samples are made when first needed: their length is known before, they are made once
// and exactly as long as declared, in the background when prepared, and kept in the disk cache
// (a damaged entry is made again).
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/background_queue.h"
#include "engine/core/disk_cache.h"

namespace lb {
namespace {

namespace fs = std::filesystem;

// A stereo clip of `frames` whose maker counts its calls and makes `made_frames` frames of `level`.
std::shared_ptr<const AudioClip> Counted(std::shared_ptr<std::atomic<int>> calls, size_t frames,
                                         size_t made_frames, int16_t level, std::string key = {}) {
  return std::make_shared<const AudioClip>(
      "counted", kAudioSampleRate, 2, frames,
      [calls, made_frames, level] {
        ++*calls;
        return std::vector<int16_t>(made_frames * 2, level);
      },
      std::move(key));
}

TEST(AudioClip, ALengthKnownAheadAndSamplesMadeOnceExactlyThatLong) {
  const auto calls = std::make_shared<std::atomic<int>>(0);
  const auto clip = Counted(calls, 480, 480, 100);
  EXPECT_EQ(clip->frame_count(), 480u);
  EXPECT_DOUBLE_EQ(clip->length_seconds(), 0.01);
  EXPECT_FALSE(clip->ready());
  EXPECT_EQ(*calls, 0);
  EXPECT_EQ(clip->samples().size(), 960u);
  EXPECT_EQ(clip->samples()[5], 100);
  clip->samples();
  EXPECT_EQ(*calls, 1);
  EXPECT_TRUE(clip->ready());

  // A maker that makes too much or too little is held to the declared length.
  EXPECT_EQ(Counted(calls, 480, 500, 1)->samples().size(), 960u);
  const auto short_one = Counted(calls, 480, 10, 1);
  EXPECT_EQ(short_one->samples().size(), 960u);
  EXPECT_EQ(short_one->samples().back(), 0) << "padded with silence";
}

TEST(AudioClip, PreparedClipsAreMadeOnTheBackgroundQueueOnce) {
  const auto calls = std::make_shared<std::atomic<int>>(0);
  const auto clip = Counted(calls, 48, 48, 7);
  AudioClip::Prepare(clip);
  AudioClip::Prepare(clip);
  BackgroundQueue::Shared().WaitUntilIdle();
  EXPECT_TRUE(clip->ready());
  EXPECT_EQ(*calls, 1);
  AudioClip::Prepare(nullptr);  // nothing happens
}

TEST(AudioClip, ALaterRunLoadsTheCachedSamplesAndADamagedEntryIsMadeAgain) {
  const fs::path folder =
      fs::temp_directory_path() / ("lane-blitz-clip-test-" + std::to_string(getpid()));
  fs::remove_all(folder);
  ASSERT_TRUE(DiskCache::Open(folder, "test"));
  const auto calls = std::make_shared<std::atomic<int>>(0);
  EXPECT_EQ(Counted(calls, 100, 100, 11, "sound-x")->samples()[0], 11);
  EXPECT_EQ(Counted(calls, 100, 100, 22, "sound-x")->samples()[0], 11) << "loaded";
  EXPECT_EQ(*calls, 1);
  {
    std::fstream file(folder / "sound-x", std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(-1, std::ios::end);
    file.put('\x7f');
  }
  EXPECT_EQ(Counted(calls, 100, 100, 33, "sound-x")->samples()[0], 33) << "damaged: made again";
  EXPECT_EQ(Counted(calls, 200, 200, 44, "sound-x")->samples()[0], 44) << "another length: too";
  EXPECT_EQ(*calls, 3);
  DiskCache::Close();
  fs::remove_all(folder);
}

}  // namespace
}  // namespace lb
