/*
 * Answers reads from an in-memory map and passes each change on to SettingsDatabase when one is
 * attached; a null db_ marks a memory-only store. Opening fills the map from the file, moves a
 * damaged file aside and tries once more, or falls back to memory. A setter or delete changes the
 * map first and then the database, and hands the outcome to ReportWrite. The pointer to the
 * current store and its fallback sit in one process-wide slot that has no lock.
 */
#include "engine/settings/settings_store.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/settings/settings_database.h"

namespace lb {
namespace {

namespace fs = std::filesystem;

// SQLite's companion files of a database, by suffix. The write-ahead log and the rollback
// journal belong to the damaged file and move with it; the shared-memory index is rebuilt from
// the log, so it is removed.
constexpr const char* kMovedCompanions[] = {"-wal", "-journal"};
constexpr const char* kRemovedCompanions[] = {"-shm"};

// The suffix is appended to the file name itself; operator/ would add a new path component
// instead.
fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  result += std::string(suffix);
  return result;
}

// Renames `from` to `to` unless `to` exists. Returns 0 or the errno of the failure.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
  // The kernel checks and renames in one step here. EINVAL (the file system lacks the flag) and
  // ENOSYS (the kernel lacks the call) lead to the fallback below; other errors, EEXIST among
  // them, go back to the caller.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // The file system cannot refuse to replace by itself: check first (one process owns the store).
  std::error_code ec;
  // symlink_status looks at the link itself, so a dangling link also counts as an existing name.
  if (fs::exists(fs::symlink_status(to, ec))) return EEXIST;
  if (std::rename(from.c_str(), to.c_str()) == 0) return 0;
  return errno;
}

// Moves a damaged store aside under the first free name settings.sqlite3.damaged-<n>. Returns the
// new name, or an empty path (and `error`) when the file could not be moved.
fs::path MoveAside(const fs::path& file, std::string& error) {
  // A number is free only if the main name and its companion names are all unused. If just
  // settings.sqlite3.damaged-1-wal is left over, n = 1 is passed over and n = 2 is tried. SQLite
  // finds a log by the database's name plus the suffix, so an old log must not end up beside a
  // newly moved file.
  for (int n = 1; n < 100000; ++n) {
    const fs::path aside = WithSuffix(file, ".damaged-" + std::to_string(n));
    std::error_code ec;
    bool taken = fs::exists(fs::symlink_status(aside, ec));
    for (const char* companion : kMovedCompanions) {
      taken = taken || fs::exists(fs::symlink_status(WithSuffix(aside, companion), ec));
    }
    if (taken) continue;
    const int result = RenameNoReplace(file, aside);
    // The name was taken between the check and the rename, so the next number is tried.
    if (result == EEXIST) continue;
    if (result != 0) {
      error = std::strerror(result);
      return {};
    }
    // Companions move only after the main file has, so a failed rename above leaves the whole set
    // in place.
    for (const char* companion : kMovedCompanions) {
      const fs::path from = WithSuffix(file, companion);
      if (fs::exists(fs::symlink_status(from, ec)))
        RenameNoReplace(from, WithSuffix(aside, companion));
    }
    for (const char* companion : kRemovedCompanions) fs::remove(WithSuffix(file, companion), ec);
    return aside;
  }
  error = "no free name";
  return {};
}

// `current` is borrowed, `fallback` is owned. Once made, the fallback is kept, so its values are
// still there when a later current store goes away.
struct CurrentState {
  SettingsStore* current = nullptr;
  std::unique_ptr<SettingsStore> fallback;
};

// Never destroyed, so a store may stop being current from its destructor at any time, even
// during exit.
CurrentState& CurrentSlot() {
  static CurrentState* state = new CurrentState;
  return *state;
}

}  // namespace

// persistent_ must test the member, since the parameter is empty after the move. This relies on
// db_ being declared before persistent_.
SettingsStore::SettingsStore(std::unique_ptr<SettingsDatabase> db, fs::path file_path)
    : db_(std::move(db)), file_path_(std::move(file_path)), persistent_(db_ != nullptr) {}

// Clears the slot only if it points here, so Current() goes to the fallback instead of a dead
// store and another current store is left alone.
SettingsStore::~SettingsStore() {
  CurrentState& state = CurrentSlot();
  if (state.current == this) state.current = nullptr;
}

// The constructor is private, so std::make_unique cannot call it.
std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
  return std::unique_ptr<SettingsStore>(new SettingsStore(nullptr, {}));
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const fs::path& dir) {
  auto memory_only = [](std::string_view why) {
    log::Error(std::string("[SettingsStore] ") + std::string(why) +
               "; settings are kept in memory for this run only");
    return OpenInMemory();
  };

  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return memory_only("cannot create " + dir.string() + ": " + ec.message());
  const fs::path file = dir / kFileName;

  SettingsDatabase::OpenResult opened = SettingsDatabase::Open(file.string());
  // This file may be sound and in use elsewhere, so it must not be moved or replaced.
  if (opened.failure == SettingsDatabase::OpenFailure::kUnavailable) {
    return memory_only("cannot use " + file.string() + ": " + opened.error);
  }
  if (opened.failure == SettingsDatabase::OpenFailure::kDamaged) {
    std::string move_error;
    const bool exists = fs::exists(fs::symlink_status(file, ec));
    const fs::path aside = exists ? MoveAside(file, move_error) : fs::path();
    // Empty either because there was no file to move or because the move failed; the message
    // mentions the move only in the second case.
    if (aside.empty()) {
      return memory_only("cannot open " + file.string() + " (" + opened.error + ")" +
                         (exists ? " and cannot move it aside (" + move_error + ")" : ""));
    }
    log::Warning("[SettingsStore] " + file.string() + " is damaged (" + opened.error +
                 "); kept it as " + aside.filename().string() + " and started from defaults");
    // The path is free now, so this creates a fresh database. A failure of either kind ends in
    // memory, which keeps this to one retry.
    opened = SettingsDatabase::Open(file.string());
    if (opened.db == nullptr) {
      return memory_only("cannot create a new " + file.string() + ": " + opened.error);
    }
  }

  std::unique_ptr<SettingsStore> store(new SettingsStore(std::move(opened.db), file));
  for (SettingsDatabase::Entry& entry : opened.entries) {
    store->cache_.insert_or_assign(std::move(entry.key), std::move(entry.value));
  }
  if (opened.skipped_entries > 0) {
    log::Warning("[SettingsStore] ignored " + std::to_string(opened.skipped_entries) +
                 " entries of " + file.string() + " that hold neither a 32-bit integer nor text");
  }
  if (opened.read_only) {
    log::Warning("[SettingsStore] " + file.string() +
                 " is read-only; changes are kept for this run only");
  }
  return store;
}

// std::get_if gives null when the entry holds the other type, so a string stored under the key
// yields the default and is not converted.
int32_t SettingsStore::GetInt(std::string_view key, int32_t default_value) const {
  const auto it = cache_.find(key);
  if (it == cache_.end()) return default_value;
  const int32_t* value = std::get_if<int32_t>(&it->second);
  return value != nullptr ? *value : default_value;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view default_value) const {
  const auto it = cache_.find(key);
  if (it == cache_.end()) return std::string(default_value);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : std::string(default_value);
}

bool SettingsStore::HasKey(std::string_view key) const {
  return cache_.find(key) != cache_.end();
}

// The map is updated before the write, so the new value can be read even if the write fails.
void SettingsStore::SetInt(std::string_view key, int32_t value) {
  auto [it, inserted] = cache_.insert_or_assign(std::string(key), value);
  if (db_ == nullptr) return;
  std::string error;
  const bool written = db_->Put(key, it->second, error);
  ReportWrite(written, error, key);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  auto [it, inserted] = cache_.insert_or_assign(std::string(key), std::string(value));
  if (db_ == nullptr) return;
  std::string error;
  const bool written = db_->Put(key, it->second, error);
  ReportWrite(written, error, key);
}

// The database is asked even when the map lacks the key, so a row skipped at loading can still be
// deleted.
void SettingsStore::DeleteKey(std::string_view key) {
  const auto it = cache_.find(key);
  if (it != cache_.end()) cache_.erase(it);
  if (db_ == nullptr) return;
  std::string error;
  const bool written = db_->Erase(key, error);
  ReportWrite(written, error, key);
}

void SettingsStore::DeleteAll() {
  cache_.clear();
  if (db_ == nullptr) return;
  std::string error;
  const bool written = db_->EraseAll(error);
  // No single key is involved, so a warning shows '' as the key.
  ReportWrite(written, error, {});
}

// Logs only when the outcome changes. For the results ok, fail, fail, ok it warns at the second
// and reports recovery at the fourth, while on_written_ runs after the first and fourth. A
// callback that itself changes a setting comes back through here.
void SettingsStore::ReportWrite(bool ok, std::string_view error, std::string_view key) {
  if (ok) {
    if (write_failing_)
      log::Info("[SettingsStore] writing to " + file_path_.string() + " works again");
    write_failing_ = false;
    if (on_written_) on_written_();
    return;
  }
  // One line per run of failures: a full disk would otherwise log on every set.
  if (write_failing_) return;
  write_failing_ = true;
  log::Warning("[SettingsStore] cannot write '" + std::string(key) + "' to " + file_path_.string() +
               ": " + std::string(error) + "; the value is kept in memory for this run");
}

SettingsStore& SettingsStore::Current() {
  CurrentState& state = CurrentSlot();
  if (state.current != nullptr) return *state.current;
  if (state.fallback == nullptr) state.fallback = OpenInMemory();
  return *state.fallback;
}

// Values are not carried over from the store that was current before.
void SettingsStore::SetCurrent(SettingsStore* store) {
  CurrentSlot().current = store;
}

}  // namespace lb
