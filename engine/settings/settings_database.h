// The SQLite file behind the settings store: opening and checking it, reading every entry, and
// writing one entry at a time. Used only by SettingsStore.
//
// Rules:
// - Keys and values only ever reach SQLite as bound parameters of prepared statements.
// - Each write is one statement in autocommit mode, so it is its own transaction and is in the
//   write-ahead log (the process may die right after) when the call returns.
// - Opening checks the file fully (header, integrity, schema) and says whether a failure means the
//   file is damaged (move it aside) or only busy (another process holds it: leave it alone).
// - Nothing here throws; errors come back as values with SQLite's message.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace lb {

class SettingsDatabase {
 public:
  using Value = std::variant<int32_t, std::string>;

  struct Entry {
    std::string key;
    Value value;
  };

  // kDamaged: the file cannot be used as it is (move it aside). kUnavailable: it may be sound but
  // cannot be used now (held by another process, or read-only): leave it alone.
  enum class OpenFailure { kNone, kDamaged, kUnavailable };

  struct OpenResult {
    std::unique_ptr<SettingsDatabase> db;  // null on failure
    OpenFailure failure = OpenFailure::kNone;
    std::string error;           // what went wrong, for the log
    std::vector<Entry> entries;  // every entry in the file, when opened
    int skipped_entries = 0;     // rows whose value is neither a 32-bit integer nor text
    bool read_only = false;      // opened, but SQLite can only read it
  };

  // Opens or creates the database file at `path` (UTF-8).
  static OpenResult Open(const std::string& path);

  ~SettingsDatabase();
  SettingsDatabase(const SettingsDatabase&) = delete;
  SettingsDatabase& operator=(const SettingsDatabase&) = delete;

  // Each returns true on success; on failure `error` holds SQLite's message.
  bool Put(std::string_view key, const Value& value, std::string& error);
  bool Erase(std::string_view key, std::string& error);
  bool EraseAll(std::string& error);

 private:
  explicit SettingsDatabase(sqlite3* db) : db_(db) {}

  bool Run(sqlite3_stmt* statement, std::string& error);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* erase_all_ = nullptr;
};

}  // namespace lb
