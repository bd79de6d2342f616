/*
 * Writes clips to WAV files in a temporary folder and reads them back, first an intact one and
 * then several damaged in one way each. Reading gives a clip or nothing, and writing reports
 * success as true or false, so the tests look at results and expect no exceptions.
 */
#include "engine/audio/wav_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lb {
namespace {

// The folder carries the process id, so parallel runs do not share it. It is made before each test
// and removed with all its files afterwards.
class WavFileTest : public ::testing::Test {
 protected:
  WavFileTest()
      : dir_(std::filesystem::temp_directory_path() / ("lb_wav_test_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(dir_);
  }
  ~WavFileTest() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(WavFileTest, WritesAndReadsBack16BitStereo) {
  const std::vector<float> samples = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -0.25f};  // 2.0 clamps
  const AudioClip clip("tone", 22050, 2, samples);
  const auto path = dir_ / "tone.wav";
  ASSERT_TRUE(WriteWav(path, clip));
  // A header of 44 bytes and two bytes for each of the six samples: 56 bytes.
  EXPECT_EQ(std::filesystem::file_size(path), 44u + samples.size() * 2);
  const AudioClipPtr back = ReadWav(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name(), "tone");
  EXPECT_EQ(back->sample_rate(), 22050);
  EXPECT_EQ(back->channels(), 2);
  ASSERT_EQ(back->samples().size(), samples.size());
  const std::vector<float> expected = {0.0f, 1.0f, -1.0f, 0.5f, 1.0f, -0.25f};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Rounding to 16 bits may move a sample by up to one step, hence the tolerance.
    EXPECT_NEAR(FromPcm16(back->samples()[i]), expected[i], 1.0f / 32767) << i;
  }
}

TEST_F(WavFileTest, RejectsDamagedFilesAndUnwritablePaths) {
  const AudioClip clip("c", 48000, 1, std::vector<float>(100, 0.1f));
  ASSERT_TRUE(WriteWav(dir_ / "good.wav", clip));
  std::vector<char> good(std::filesystem::file_size(dir_ / "good.wav"));
  std::ifstream(dir_ / "good.wav", std::ios::binary).read(good.data(), good.size());

  // Returns the path of the file it wrote, so the damaged files can be listed directly in the loop
  // below.
  auto write = [&](const std::string& name, std::vector<char> bytes) {
    std::ofstream(dir_ / name, std::ios::binary).write(bytes.data(), bytes.size());
    return dir_ / name;
  };
  // The intact file has 244 bytes, 44 of header and 200 of samples. Cut to 60 it keeps a valid
  // header that promises 200 bytes of data, but only 16 follow.
  std::vector<char> truncated(good.begin(), good.begin() + 60);  // data chunk runs past the end
  std::vector<char> not_riff = good;
  not_riff[0] = 'X';
  std::vector<char> eight_bit = good;
  eight_bit[34] = 8;  // bits per sample
  std::vector<char> six_channels = good;
  // The low byte of the channel count. The rest of the header is unchanged, as with the other
  // edits, so each file has a single reason to be refused.
  six_channels[22] = 6;
  for (const auto& path : {write("truncated.wav", truncated), write("not_riff.wav", not_riff),
                           write("eight_bit.wav", eight_bit), write("six.wav", six_channels),
                           write("empty.wav", {}), dir_ / "missing.wav"}) {
    EXPECT_FALSE(ReadWav(path)) << path;
  }
  // The parent folder does not exist. WriteWav does not create it and reports the failure through
  // its result.
  EXPECT_FALSE(WriteWav(dir_ / "no_such_dir" / "x.wav", clip));
}

}  // namespace
}  // namespace lb
