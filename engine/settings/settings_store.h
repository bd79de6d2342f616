// The persistent key-value settings store: 32-bit integers and strings kept in one SQLite file.
//
// Rules:
// - Every set is written through at once, in its own small transaction, so a process that dies
//   right after a set returns has lost nothing (the file runs in WAL mode; power loss is out of
//   scope). Reads come from an in-memory copy and never touch the file.
// - A key holds one value of one type. Reading it as the other type gives the caller's default;
//   setting it with the other type replaces the value and its type.
// - Keys and values are outside input: they are only ever bound as statement parameters.
// - The store never throws and never crashes on its own file. A damaged or unreadable file is
//   reported once, moved aside under a new name (settings.sqlite3.damaged-<n>, never replacing an
//   earlier one) and a fresh file is started; when not even that works the store keeps its values
//   in memory for this run only. Later write failures are logged and the value stays in memory.
// - One thread: the store is used from the game's main thread.
// - `Current()` is the store game code reads and writes; the app sets it at launch, tests set
//   their own. Without one a memory-only store is made on first use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace lb {

class SettingsDatabase;

class SettingsStore {
 public:
  static constexpr const char* kFileName = "settings.sqlite3";

  // Opens (or creates) `dir`/settings.sqlite3, creating `dir` if needed. Never returns null.
  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& dir);
  // A store that lives in memory only (for tests and as the last resort).
  static std::unique_ptr<SettingsStore> OpenInMemory();

  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int32_t GetInt(std::string_view key, int32_t default_value = 0) const;
  void SetInt(std::string_view key, int32_t value);
  std::string GetString(std::string_view key, std::string_view default_value = {}) const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // True when values reach a file on disk (false for memory-only stores).
  bool IsPersistent() const { return persistent_; }
  // The file backing the store; empty for memory-only stores.
  const std::filesystem::path& FilePath() const { return file_path_; }
  // Called after each write that reached the file (the browser build then copies the file out to
  // the page's lasting storage).
  void SetOnWritten(std::function<void()> on_written) { on_written_ = std::move(on_written); }

  static SettingsStore& Current();
  // Makes `store` current (not owned; it must outlive its use). Null goes back to the lazily
  // made memory-only store.
  static void SetCurrent(SettingsStore* store);

 private:
  using Value = std::variant<int32_t, std::string>;

  SettingsStore(std::unique_ptr<SettingsDatabase> db, std::filesystem::path file_path);

  void ReportWrite(bool ok, std::string_view error, std::string_view key);

  std::unique_ptr<SettingsDatabase> db_;  // null when values live in memory only
  std::filesystem::path file_path_;
  bool persistent_ = false;
  bool write_failing_ = false;  // a write failed and no write has succeeded since
  std::map<std::string, Value, std::less<>> cache_;
  std::function<void()> on_written_;
};

}  // namespace lb
