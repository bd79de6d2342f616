// The disk cache: what it stores it gives back, for the version it was made for; anything missing,
// stale or damaged is a miss, never a wrong answer; keys cannot reach outside the folder.
#include "engine/core/disk_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace lb {
namespace {

namespace fs = std::filesystem;

// Each test gets a folder of its own, named after the process id and the test, so runs side by
// side do not share files. SetUp opens the cache in a subfolder for version v1. TearDown closes it
// before deleting the folder, since DiskCache is reached through static calls and being open is
// not tied to a fixture object. Tests store and load through those calls, and go round them with
// Entry, ReadEntry and WriteEntry to inspect or alter the bytes on disk.
class DiskCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("lane-blitz-cache-test-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so an interrupted run may have left entries here that would turn an
    // expected miss into a hit.
    fs::remove_all(folder_);
    ASSERT_TRUE(DiskCache::Open(folder_ / "cache", "v1"));
  }
  void TearDown() override {
    DiskCache::Close();
    fs::remove_all(folder_);
  }
  fs::path Entry(const std::string& key) const { return folder_ / "cache" / key; }
  // A file that cannot be opened reads as an empty vector, not as an error.
  std::vector<uint8_t> ReadEntry(const std::string& key) const {
    std::ifstream in(Entry(key), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void WriteEntry(const std::string& key, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(Entry(key), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  // The cache lives one level down, so a key such as ../escape would land in this folder, where
  // the test can look for it and TearDown would remove it.
  fs::path folder_;
  // Includes a zero and a byte above 127, so handling the payload as text would show.
  const std::vector<uint8_t> payload_ = {1, 2, 3, 250, 0, 7, 9};
};

TEST_F(DiskCacheTest, WhatIsStoredComesBackForItsVersionAndNothingWhileClosed) {
  EXPECT_FALSE(DiskCache::Load("sound-click"));
  DiskCache::Store("sound-click", payload_);
  EXPECT_EQ(DiskCache::Load("sound-click"), payload_);
  // One byte replaces seven: anything left over from the longer entry would break the comparison.
  DiskCache::Store("sound-click", std::vector<uint8_t>{42});
  EXPECT_EQ(DiskCache::Load("sound-click"), std::vector<uint8_t>{42}) << "a store replaces";
  // An empty payload is a hit that holds nothing, which must stay distinct from a miss.
  DiskCache::Store("empty", std::vector<uint8_t>{});
  EXPECT_EQ(DiskCache::Load("empty"), std::vector<uint8_t>{});
  // No temporary file is left beside the entries.
  for (const fs::directory_entry& e : fs::directory_iterator(folder_ / "cache"))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();

  // Opened again without a Close between: the same folder and files, with only the version
  // changed.
  ASSERT_TRUE(DiskCache::Open(folder_ / "cache", "v2"));
  EXPECT_FALSE(DiskCache::Load("sound-click")) << "made for another content version: stale";
  DiskCache::Close();
  EXPECT_FALSE(DiskCache::IsOpen());
  EXPECT_FALSE(DiskCache::Load("sound-click"));
  DiskCache::Store("while-closed", payload_);
  EXPECT_FALSE(fs::exists(Entry("while-closed")));
}

TEST_F(DiskCacheTest, AMissingTruncatedDamagedOrMisplacedEntryIsAMiss) {
  DiskCache::Store("ball", payload_);
  const std::vector<uint8_t> good = ReadEntry("ball");
  ASSERT_GT(good.size(), payload_.size());
  // The same payload under another key gives a file that is whole in itself. Put in ball's place,
  // it has to be turned down for belonging to pin.
  DiskCache::Store("pin", payload_);
  const std::vector<uint8_t> other_key = ReadEntry("pin");
  const struct {
    const char* what;
    std::function<std::vector<uint8_t>(std::vector<uint8_t>)> damage;
  } cases[] = {
      {"a payload byte flipped",
       [](std::vector<uint8_t> b) {
         // The payload's last byte goes from 9 to 73 while the size stays the same, so a check of
         // lengths alone would let it through.
         b.back() ^= 0x40;
         return b;
       }},
      {"cut short",
       [](std::vector<uint8_t> b) {
         b.pop_back();
         return b;
       }},
      {"a byte too many",
       [](std::vector<uint8_t> b) {
         b.push_back(0);
         return b;
       }},
      {"cut inside the header",
       [](std::vector<uint8_t> b) {
         b.resize(12);
         return b;
       }},
      {"empty", [](std::vector<uint8_t>) { return std::vector<uint8_t>{}; }},
      {"not a cache file",
       [](std::vector<uint8_t> b) {
         b[0] = 'X';
         return b;
       }},
      {"another key's entry", [&](std::vector<uint8_t>) { return other_key; }},
      {"a length field past the end",
       [](std::vector<uint8_t> b) {
         b[8] = 0xff;
         b[9] = 0xff;
         return b;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from a fresh copy of the good bytes, so the damage does not add up from
    // case to case.
    WriteEntry("ball", c.damage(good));
    EXPECT_FALSE(DiskCache::Load("ball"));
  }
  fs::remove(Entry("ball"));
  EXPECT_FALSE(DiskCache::Load("ball"));
  // Made again and stored anew, it is good again.
  DiskCache::Store("ball", payload_);
  EXPECT_EQ(DiskCache::Load("ball"), payload_);
}

TEST_F(DiskCacheTest, KeysThatCouldNameAnotherPathAreRefused) {
  for (const char* key : {"", "../escape", "a/b", ".hidden", "sp ace", "tab\tkey", "..", "x\\y"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(DiskCache::IsValidKey(key));
    DiskCache::Store(key, payload_);
    EXPECT_FALSE(DiskCache::Load(key));
  }
  // From the cache subfolder, ../escape would resolve to exactly this path.
  EXPECT_FALSE(fs::exists(folder_ / "escape"));
  // Refused for its length alone, as each of the 121 characters is a plain letter.
  EXPECT_FALSE(DiskCache::IsValidKey(std::string(121, 'k')));
  EXPECT_TRUE(DiskCache::IsValidKey("ball-cover-7_128.v2"));
}

TEST_F(DiskCacheTest, TheDefaultFolderFollowsTheCacheHome) {
  const char* saved_xdg = std::getenv("XDG_CACHE_HOME");
  // Copied at once, because the pointer from getenv may no longer hold the old value after setenv.
  const std::string saved = saved_xdg ? saved_xdg : "";
  setenv("XDG_CACHE_HOME", "/somewhere/cache", 1);
  EXPECT_EQ(DiskCache::DefaultFolder(), fs::path("/somewhere/cache/lane-blitz"));
  setenv("XDG_CACHE_HOME", "relative/is/ignored", 1);
  // The fallback is built from HOME, so it is given a value if the environment has none.
  setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/home/someone", 1);
  EXPECT_EQ(DiskCache::DefaultFolder(), fs::path(std::getenv("HOME")) / ".cache" / "lane-blitz");
  // Unset and empty are different states, so a variable that was missing is removed again instead
  // of being set to an empty string.
  if (saved_xdg) {
    setenv("XDG_CACHE_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_CACHE_HOME");
  }
}

}  // namespace
}  // namespace lb
