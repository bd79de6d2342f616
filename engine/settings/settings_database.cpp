#include "engine/settings/settings_database.h"

#include <sqlite3.h>

#include <limits>
#include <utility>

namespace lb {
namespace {

// The layout of the file. The version number guards against a file of another layout that
// happens to have a table of the same name.
constexpr int kSchemaVersion = 1;
constexpr const char* kCreateTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr int kBusyTimeoutMs = 2000;

// Failures that say nothing about the file's contents: another process holds it, or it may only
// be read. Such a file is left where it is.
bool LeavesFileAlone(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_READONLY;
}

// SQLite reads a null pointer as SQL NULL, so an empty view must still point at something.
const char* TextPointer(std::string_view text) {
  return text.data() != nullptr ? text.data() : "";
}

std::string Describe(sqlite3* db, int code) {
  std::string text = sqlite3_errstr(code);
  if (db != nullptr) {
    const char* detail = sqlite3_errmsg(db);
    if (detail != nullptr && text != detail) text += std::string(" (") + detail + ")";
  }
  return text;
}

// Runs SQL that has no parameters. Returns the SQLite result code.
int Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Runs a statement that returns one text cell (a pragma), or reports the failing code.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (code != SQLITE_OK) return code;
  code = sqlite3_step(statement);
  if (code == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    code = SQLITE_OK;
  } else if (code == SQLITE_DONE) {
    out.clear();
    code = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return code;
}

struct Closer {
  sqlite3* db;
  ~Closer() {
    if (db != nullptr) sqlite3_close_v2(db);
  }
};

}  // namespace

SettingsDatabase::OpenResult SettingsDatabase::Open(const std::string& path) {
  OpenResult result;
  auto fail = [&result](OpenFailure failure, std::string error) {
    result.failure = failure;
    result.error = std::move(error);
    return std::move(result);
  };
  auto fail_code = [&fail](sqlite3* db, int code, const char* step) {
    return fail(LeavesFileAlone(code) ? OpenFailure::kUnavailable : OpenFailure::kDamaged,
                std::string(step) + ": " + Describe(db, code));
  };

  sqlite3* raw = nullptr;
  int code =
      sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Closer closer{raw};
  if (code != SQLITE_OK) return fail_code(raw, code, "open");
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);

  // The first statement reads the header: a file that is not a database fails here.
  std::string check;
  code = QueryText(raw, "PRAGMA quick_check", check);
  if (code != SQLITE_OK) return fail_code(raw, code, "integrity check");
  if (check != "ok") return fail(OpenFailure::kDamaged, "integrity check: " + check);

  std::string table_count;
  code = QueryText(raw, "SELECT count(*) FROM sqlite_schema", table_count);
  if (code != SQLITE_OK) return fail_code(raw, code, "schema");
  std::string version;
  code = QueryText(raw, "PRAGMA user_version", version);
  if (code != SQLITE_OK) return fail_code(raw, code, "schema version");

  result.read_only = sqlite3_db_readonly(raw, "main") == 1;
  const bool is_new = table_count == "0" && version == "0";
  if (!is_new) {
    std::string columns;
    code = QueryText(raw,
                     "SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info("
                     "'settings') ORDER BY cid)",
                     columns);
    if (code != SQLITE_OK) return fail_code(raw, code, "schema");
    if (version != std::to_string(kSchemaVersion) || columns != "key,value") {
      return fail(OpenFailure::kDamaged,
                  "unexpected layout (version " + version + ", columns '" + columns + "')");
    }
  }

  // Only a file that passed the checks is switched over, so a rejected file is kept unchanged.
  std::string mode;
  code = QueryText(raw, "PRAGMA journal_mode=WAL", mode);
  if (code != SQLITE_OK) return fail_code(raw, code, "journal mode");
  // A committed transaction is in the write-ahead log once the commit returns, which is what
  // survives the process being killed; NORMAL only skips the sync that guards against power loss.
  // Without WAL (a file system with no shared memory) the rollback journal with a full sync does
  // the same.
  code = Exec(raw, mode == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
  if (code != SQLITE_OK) return fail_code(raw, code, "synchronous");

  if (is_new) {
    if (result.read_only) return fail(OpenFailure::kDamaged, "the new file cannot be written");
    code = Exec(raw, "BEGIN");
    if (code == SQLITE_OK) code = Exec(raw, kCreateTable);
    if (code == SQLITE_OK) code = Exec(raw, "PRAGMA user_version=1");
    if (code == SQLITE_OK) code = Exec(raw, "COMMIT");
    if (code != SQLITE_OK) return fail_code(raw, code, "create table");
  }

  sqlite3_stmt* select = nullptr;
  code = sqlite3_prepare_v2(raw, "SELECT key, value FROM settings", -1, &select, nullptr);
  if (code != SQLITE_OK) return fail_code(raw, code, "read");
  while ((code = sqlite3_step(select)) == SQLITE_ROW) {
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    const std::string key_text(key != nullptr ? key : "",
                               static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    switch (sqlite3_column_type(select, 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 number = sqlite3_column_int64(select, 1);
        if (number < std::numeric_limits<int32_t>::min() ||
            number > std::numeric_limits<int32_t>::max()) {
          ++result.skipped_entries;
        } else {
          result.entries.push_back({key_text, static_cast<int32_t>(number)});
        }
        break;
      }
      case SQLITE_TEXT: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        result.entries.push_back(
            {key_text, std::string(text != nullptr ? text : "",
                                   static_cast<size_t>(sqlite3_column_bytes(select, 1)))});
        break;
      }
      default:
        ++result.skipped_entries;
        break;
    }
  }
  sqlite3_finalize(select);
  if (code != SQLITE_DONE) {
    result.entries.clear();
    return fail_code(raw, code, "read");
  }

  std::unique_ptr<SettingsDatabase> db(new SettingsDatabase(raw));
  closer.db = nullptr;  // owned by `db` from here on
  const struct {
    const char* sql;
    sqlite3_stmt** statement;
  } statements[] = {
      {"INSERT INTO settings (key, value) VALUES (?1, ?2) "
       "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
       &db->put_},
      {"DELETE FROM settings WHERE key = ?1", &db->erase_},
      {"DELETE FROM settings", &db->erase_all_},
  };
  for (const auto& s : statements) {
    code = sqlite3_prepare_v3(raw, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr);
    if (code != SQLITE_OK) {
      result.entries.clear();
      return fail_code(raw, code, "prepare");
    }
  }
  result.db = std::move(db);
  return result;
}

SettingsDatabase::~SettingsDatabase() {
  sqlite3_finalize(put_);
  sqlite3_finalize(erase_);
  sqlite3_finalize(erase_all_);
  sqlite3_close_v2(db_);
}

bool SettingsDatabase::Run(sqlite3_stmt* statement, std::string& error) {
  const int code = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (code == SQLITE_DONE) return true;
  error = Describe(db_, code);
  return false;
}

bool SettingsDatabase::Put(std::string_view key, const Value& value, std::string& error) {
  int code = sqlite3_bind_text64(put_, 1, TextPointer(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (code == SQLITE_OK) {
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
      code = sqlite3_bind_int(put_, 2, *number);
    } else {
      const std::string& text = std::get<std::string>(value);
      code = sqlite3_bind_text64(put_, 2, text.c_str(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
  }
  if (code != SQLITE_OK) {
    sqlite3_clear_bindings(put_);
    error = Describe(db_, code);
    return false;
  }
  return Run(put_, error);
}

bool SettingsDatabase::Erase(std::string_view key, std::string& error) {
  const int code =
      sqlite3_bind_text64(erase_, 1, TextPointer(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (code != SQLITE_OK) {
    sqlite3_clear_bindings(erase_);
    error = Describe(db_, code);
    return false;
  }
  return Run(erase_, error);
}

bool SettingsDatabase::EraseAll(std::string& error) {
  return Run(erase_all_, error);
}

}  // namespace lb
