#include "engine/settings/settings_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <limits>

#include "tests/engine/settings/log_capture.h"
#include "tests/engine/settings/settings_test_dir.h"

namespace lb {
namespace {

// Keys and texts that must reach the file and come back byte for byte.
const std::vector<std::string>& AwkwardTexts() {
  static const std::vector<std::string> texts = {
      "PlainKey",
      "",
      "it's",
      "say \"hi\"",
      "x'); DROP TABLE settings; --",
      "a%b_c*?[]",
      "semi;colon -- comment /* c */",
      "Zoë 日本 🎳",
      std::string("nul\0inside", 10),
      "line\nbreak\ttab",
      std::string(5000, 'k'),
  };
  return texts;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void Reopen() {
    store_.reset();
    store_ = SettingsStore::Open(dir_.path());
  }

  test::TempDir dir_;
  std::unique_ptr<SettingsStore> store_ = SettingsStore::Open(dir_.path());
};

// Both kinds of store behave the same for reads and writes.
TEST_F(SettingsStoreTest, TypesDefaultsAndDeletesOnDiskAndInMemory) {
  std::unique_ptr<SettingsStore> memory = SettingsStore::OpenInMemory();
  for (SettingsStore* store : {store_.get(), memory.get()}) {
    SCOPED_TRACE(store->IsPersistent() ? "on disk" : "in memory");
    EXPECT_FALSE(store->HasKey("Cash"));
    EXPECT_EQ(store->GetInt("Cash", 300), 300);
    EXPECT_EQ(store->GetString("PlayerName", "nobody"), "nobody");

    store->SetInt("Cash", 120);
    store->SetString("PlayerName", "Ann");
    EXPECT_EQ(store->GetInt("Cash", 300), 120);
    EXPECT_EQ(store->GetString("PlayerName"), "Ann");
    // Read as the other type: the default, and the stored value is untouched.
    EXPECT_EQ(store->GetString("Cash", "none"), "none");
    EXPECT_EQ(store->GetInt("PlayerName", -5), -5);
    EXPECT_EQ(store->GetInt("Cash"), 120);

    // Setting the other type replaces value and type.
    store->SetString("Cash", "12");
    EXPECT_EQ(store->GetInt("Cash", 7), 7);
    EXPECT_EQ(store->GetString("Cash"), "12");

    store->SetString("Empty", "");
    EXPECT_TRUE(store->HasKey("Empty"));
    EXPECT_EQ(store->GetString("Empty", "default"), "");

    store->DeleteKey("Cash");
    store->DeleteKey("NeverSet");
    EXPECT_FALSE(store->HasKey("Cash"));
    EXPECT_EQ(store->GetInt("Cash", 300), 300);
    EXPECT_TRUE(store->HasKey("PlayerName"));

    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("PlayerName"));
    EXPECT_FALSE(store->HasKey("Empty"));
    store->SetInt("AfterClear", 1);
    EXPECT_EQ(store->GetInt("AfterClear"), 1);
  }
  EXPECT_TRUE(store_->IsPersistent());
  EXPECT_EQ(store_->FilePath(), dir_.path() / "settings.sqlite3");
  EXPECT_FALSE(memory->IsPersistent());
}

TEST_F(SettingsStoreTest, ValuesSurviveReopening) {
  store_->SetInt("Cash", 300);
  store_->SetInt("Min", std::numeric_limits<int32_t>::min());
  store_->SetInt("Max", std::numeric_limits<int32_t>::max());
  store_->SetString("PurchaseTheme", "[0,3]");
  store_->SetInt("Overwritten", 1);
  store_->SetInt("Overwritten", 2);
  store_->SetString("TypeChanged", "text");
  store_->SetInt("TypeChanged", 9);
  store_->SetInt("Deleted", 5);
  store_->DeleteKey("Deleted");
  Reopen();
  EXPECT_EQ(store_->GetInt("Cash"), 300);
  EXPECT_EQ(store_->GetInt("Min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store_->GetInt("Max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store_->GetString("PurchaseTheme"), "[0,3]");
  EXPECT_EQ(store_->GetInt("Overwritten"), 2);
  EXPECT_EQ(store_->GetInt("TypeChanged"), 9);
  EXPECT_EQ(store_->GetString("TypeChanged", "was int"), "was int");
  EXPECT_FALSE(store_->HasKey("Deleted"));

  store_->DeleteAll();
  Reopen();
  EXPECT_FALSE(store_->HasKey("Cash"));
  EXPECT_FALSE(store_->HasKey("PurchaseTheme"));
}

TEST_F(SettingsStoreTest, AwkwardKeysAndValuesRoundTripUnchanged) {
  const auto& texts = AwkwardTexts();
  for (size_t i = 0; i < texts.size(); ++i) {
    store_->SetString(texts[i], texts[(i + 1) % texts.size()]);
    store_->SetInt(texts[i] + "#int", static_cast<int32_t>(i));
  }
  Reopen();
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(store_->GetString(texts[i], "missing"), texts[(i + 1) % texts.size()]);
    EXPECT_EQ(store_->GetInt(texts[i] + "#int", -1), static_cast<int32_t>(i));
  }
  // The table is still there and only the named key goes.
  store_->DeleteKey("x'); DROP TABLE settings; --");
  Reopen();
  EXPECT_FALSE(store_->HasKey("x'); DROP TABLE settings; --"));
  EXPECT_EQ(store_->GetString("it's"), "say \"hi\"");
}

// Every kind of write that fails says why, once, and keeps the value in memory. The table is
// dropped behind the store's back, so each write fails at once with SQLite's own reason.
TEST_F(SettingsStoreTest, AFailedWriteSaysWhy) {
  const struct {
    const char* name;
    std::function<void(SettingsStore&)> write;
  } writes[] = {
      {"SetInt", [](SettingsStore& s) { s.SetInt("Cash", 5); }},
      {"SetString", [](SettingsStore& s) { s.SetString("PurchaseTheme", "[0]"); }},
      {"DeleteKey", [](SettingsStore& s) { s.DeleteKey("Cash"); }},
      {"DeleteAll", [](SettingsStore& s) { s.DeleteAll(); }},
  };
  for (const auto& w : writes) {
    SCOPED_TRACE(w.name);
    const std::filesystem::path dir = dir_.path() / w.name;
    std::unique_ptr<SettingsStore> store = SettingsStore::Open(dir);
    ASSERT_TRUE(store->IsPersistent());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "settings.sqlite3").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "DROP TABLE settings", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    test::LogCapture log;
    w.write(*store);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_THAT(log.warnings[0],
                ::testing::HasSubstr("(no such table: settings); the value is kept"));
  }
}

// A child process sets values and is killed the moment it has said a set returned: nothing it
// reported as set may be missing afterwards.
TEST_F(SettingsStoreTest, KilledProcessLosesNothingThatWasSet) {
  constexpr int kAcknowledged = 60;
  constexpr int kAttempted = 400;
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  store_.reset();  // the child opens its own connection

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipe_fds[0]);
    std::unique_ptr<SettingsStore> store = SettingsStore::Open(dir_.path());
    for (int i = 0; i < kAttempted; ++i) {
      store->SetInt("Int" + std::to_string(i), i);
      store->SetString("Text" + std::to_string(i), "value " + std::to_string(i));
      const char ack = 1;
      if (write(pipe_fds[1], &ack, 1) != 1) _exit(2);
    }
    // Not reached in a good run: the parent kills us first. Die the same way regardless.
    raise(SIGKILL);
    _exit(3);
  }
  close(pipe_fds[1]);
  int acknowledged = 0;
  char ack = 0;
  while (acknowledged < kAcknowledged && read(pipe_fds[0], &ack, 1) == 1) ++acknowledged;
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(pipe_fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(acknowledged, kAcknowledged);

  test::LogCapture log;
  Reopen();
  EXPECT_TRUE(log.warnings.empty()) << log.warnings[0];
  int present = 0;
  for (int i = 0; i < kAttempted; ++i) {
    const std::string int_key = "Int" + std::to_string(i);
    const std::string text_key = "Text" + std::to_string(i);
    if (i < kAcknowledged) {
      ASSERT_EQ(store_->GetInt(int_key, -1), i) << int_key;
      ASSERT_EQ(store_->GetString(text_key), "value " + std::to_string(i)) << text_key;
    }
    // Sets after the last acknowledged one may or may not have landed, but never half-way.
    if (store_->HasKey(int_key)) {
      ++present;
      EXPECT_EQ(store_->GetInt(int_key, -1), i);
    }
    if (store_->HasKey(text_key)) {
      EXPECT_EQ(store_->GetString(text_key), "value " + std::to_string(i));
    }
  }
  EXPECT_GE(present, kAcknowledged);
  store_->SetInt("AfterKill", 1);
  Reopen();
  EXPECT_EQ(store_->GetInt("AfterKill"), 1);
}

TEST(SettingsStoreCurrentTest, FallsBackToAMemoryStoreAndFollowsSetCurrent) {
  SettingsStore::SetCurrent(nullptr);
  SettingsStore& fallback = SettingsStore::Current();
  EXPECT_FALSE(fallback.IsPersistent());
  fallback.SetInt("Fallback", 1);
  EXPECT_EQ(&SettingsStore::Current(), &fallback);

  {
    std::unique_ptr<SettingsStore> mine = SettingsStore::OpenInMemory();
    SettingsStore::SetCurrent(mine.get());
    EXPECT_EQ(&SettingsStore::Current(), mine.get());
    SettingsStore::Current().SetInt("Mine", 2);
    EXPECT_EQ(mine->GetInt("Mine"), 2);
    EXPECT_FALSE(fallback.HasKey("Mine"));
  }
  // A current store that goes away stops being current.
  EXPECT_EQ(&SettingsStore::Current(), &fallback);
  EXPECT_EQ(SettingsStore::Current().GetInt("Fallback"), 1);
}

}  // namespace
}  // namespace lb
