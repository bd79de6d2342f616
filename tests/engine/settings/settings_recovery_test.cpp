// How the settings store deals with a file it cannot use: damaged files are kept aside and a
// fresh store starts; a file it must not touch is left alone and the run goes on in memory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/settings/settings_store.h"
#include "tests/engine/settings/log_capture.h"
#include "tests/engine/settings/settings_test_dir.h"

namespace lb {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A store with a few values, closed again, so the whole database is in the main file.
void MakeGoodStore(const fs::path& dir) {
  std::unique_ptr<SettingsStore> store = SettingsStore::Open(dir);
  for (int i = 0; i < 50; ++i) store->SetString("Key" + std::to_string(i), std::string(100, 'v'));
}

class SettingsRecoveryTest : public ::testing::Test {
 protected:
  fs::path File() const { return dir_.path() / "settings.sqlite3"; }
  fs::path Aside(int n) const {
    return dir_.path() / ("settings.sqlite3.damaged-" + std::to_string(n));
  }

  // Opens the store over a damaged file: exactly one warning naming the kept copy, a fresh
  // persistent store with defaults that keeps what is set.
  void ExpectRecovered(int aside_number, const std::string& reason) {
    test::LogCapture log;
    std::unique_ptr<SettingsStore> store = SettingsStore::Open(dir_.path());
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_THAT(log.warnings[0], HasSubstr("damaged"));
    EXPECT_THAT(log.warnings[0], HasSubstr(reason));
    EXPECT_THAT(log.warnings[0], HasSubstr(Aside(aside_number).filename().string()));
    EXPECT_TRUE(log.errors.empty());
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("Cash", 300), 300);
    EXPECT_FALSE(store->HasKey("Key1"));
    store->SetInt("Cash", 42);
    store.reset();

    test::LogCapture reopen_log;
    store = SettingsStore::Open(dir_.path());
    EXPECT_TRUE(reopen_log.warnings.empty());
    EXPECT_EQ(store->GetInt("Cash", 300), 42);
  }

  test::TempDir dir_;
};

struct DamageCase {
  const char* name;
  std::function<void(const fs::path& dir, const fs::path& file)> damage;
  const char* reason;  // part of the warning
};

TEST_F(SettingsRecoveryTest, DamagedFilesAreKeptAsideAndAFreshStoreStarts) {
  const DamageCase cases[] = {
      {"garbage bytes",
       [](const fs::path&, const fs::path& file) {
         WriteFile(file, std::string("this is not a database at all \x01\x02\x03", 34) +
                             std::string(4000, '\xAB'));
       },
       "not a database"},
      {"truncated header",
       [](const fs::path& dir, const fs::path& file) {
         MakeGoodStore(dir);
         WriteFile(file, ReadFile(file).substr(0, 60));
       },
       ""},
      {"damaged table page",
       [](const fs::path& dir, const fs::path& file) {
         MakeGoodStore(dir);
         std::string bytes = ReadFile(file);
         ASSERT_GT(bytes.size(), 4096u + 200u);
         // Page 2 holds the table: scramble its header and cells.
         for (size_t i = 4096; i < 4096 + 200; ++i) bytes[i] = static_cast<char>(0x5A ^ i);
         WriteFile(file, bytes);
       },
       ""},
      {"another program's database",
       [](const fs::path&, const fs::path& file) {
         RunSql(file, "CREATE TABLE scores (player TEXT, points INTEGER)");
       },
       "unexpected layout"},
      {"same table name, other columns",
       [](const fs::path&, const fs::path& file) {
         RunSql(file, "CREATE TABLE settings (name TEXT, number INTEGER); PRAGMA user_version=1");
       },
       "unexpected layout"},
      {"a directory in the file's place",
       [](const fs::path&, const fs::path& file) { fs::create_directory(file); }, ""},
  };
  int aside = 0;
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    fs::remove(File(), ec);
    c.damage(dir_.path(), File());
    const bool was_directory = fs::is_directory(File());
    const std::string damaged_bytes = was_directory ? "" : ReadFile(File());
    ExpectRecovered(++aside, c.reason);
    // The damaged copy is kept exactly as it was, and every earlier copy is still there.
    if (was_directory) {
      EXPECT_TRUE(fs::is_directory(Aside(aside)));
    } else {
      EXPECT_TRUE(ReadFile(Aside(aside)) == damaged_bytes) << "the kept copy differs";
    }
    for (int earlier = 1; earlier < aside; ++earlier) EXPECT_TRUE(fs::exists(Aside(earlier)));
  }
}

TEST_F(SettingsRecoveryTest, SecondDamageKeepsBothCopies) {
  WriteFile(File(), std::string(3000, 'A'));
  ExpectRecovered(1, "not a database");
  WriteFile(File(), std::string(3000, 'B'));
  ExpectRecovered(2, "not a database");
  EXPECT_EQ(ReadFile(Aside(1)), std::string(3000, 'A'));
  EXPECT_EQ(ReadFile(Aside(2)), std::string(3000, 'B'));

  // A name already taken by something else is skipped, not replaced.
  WriteFile(Aside(3), "someone else's file");
  WriteFile(File(), std::string(3000, 'C'));
  ExpectRecovered(4, "not a database");
  EXPECT_EQ(ReadFile(Aside(3)), "someone else's file");
  EXPECT_EQ(ReadFile(Aside(4)), std::string(3000, 'C'));
}

// Log files left beside a damaged file belong to it and must not leak into the fresh store.
TEST_F(SettingsRecoveryTest, LeftoverLogFilesDoNotReachTheFreshStore) {
  WriteFile(File(), std::string(3000, 'A'));
  WriteFile(dir_.path() / "settings.sqlite3-wal", "old log");
  WriteFile(dir_.path() / "settings.sqlite3-shm", "old index");
  ExpectRecovered(1, "not a database");
  EXPECT_EQ(ReadFile(dir_.path() / "settings.sqlite3-wal").find("old log"), std::string::npos);
  EXPECT_EQ(ReadFile(dir_.path() / "settings.sqlite3-shm").find("old index"), std::string::npos);
}

TEST_F(SettingsRecoveryTest, AnEmptyFileIsANewStoreNotDamage) {
  WriteFile(File(), "");
  test::LogCapture log;
  std::unique_ptr<SettingsStore> store = SettingsStore::Open(dir_.path());
  EXPECT_TRUE(log.warnings.empty());
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_FALSE(fs::exists(Aside(1)));
}

TEST_F(SettingsRecoveryTest, MissingDirectoryIsCreated) {
  const fs::path nested = dir_.path() / "a" / "b";
  {
    std::unique_ptr<SettingsStore> store = SettingsStore::Open(nested);
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("Cash", 5);
  }
  EXPECT_EQ(SettingsStore::Open(nested)->GetInt("Cash"), 5);
}

TEST_F(SettingsRecoveryTest, UnusableDirectoryRunsInMemory) {
  const fs::path not_a_dir = dir_.path() / "plain-file";
  WriteFile(not_a_dir, "x");
  test::LogCapture log;
  std::unique_ptr<SettingsStore> store = SettingsStore::Open(not_a_dir);
  EXPECT_FALSE(store->IsPersistent());
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_THAT(log.errors[0], HasSubstr("in memory"));
  store->SetString("PlayerName", "Ann");
  EXPECT_EQ(store->GetString("PlayerName"), "Ann");
  EXPECT_EQ(ReadFile(not_a_dir), "x");
}

// A sound file that another process holds locked is not damage: it is left alone and this run
// keeps its settings in memory.
TEST_F(SettingsRecoveryTest, LockedFileIsLeftAlone) {
  MakeGoodStore(dir_.path());
  const std::string before = ReadFile(File());
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(holder);

  test::LogCapture log;
  std::unique_ptr<SettingsStore> store = SettingsStore::Open(dir_.path());
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);

  EXPECT_FALSE(store->IsPersistent());
  EXPECT_TRUE(log.warnings.empty());
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_THAT(log.errors[0], HasSubstr("locked"));
  EXPECT_FALSE(fs::exists(Aside(1)));
  EXPECT_EQ(ReadFile(File()), before);
  EXPECT_EQ(SettingsStore::Open(dir_.path())->GetString("Key1"), std::string(100, 'v'));
}

}  // namespace
}  // namespace lb
