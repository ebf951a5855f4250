/*
 * Keeps integer and text settings in memory and writes them to a one-table SQLite file on request.
 * Open() loads each usable row into a cache that the getters and setters work on; changes are only
 * noted as dirty keys or a pending wipe until Save() turns them into one transaction. The public
 * methods lock the mutex of the single Store, and the helpers rely on that lock being held. A
 * damaged file is moved aside and a fresh one started; if no file can be used, the cache still
 * works but pending changes cannot be saved.
 */
#include "platform/io/Preferences.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <variant>

#include "platform/sys/Log.h"

namespace {

// One row per key; exactly one of the two value columns is set, and that tells the kind.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT,"
    " CHECK ((int_value IS NULL) <> (text_value IS NULL))"
    ") WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, int_value, text_value FROM prefs";
// Both value columns are always given, so storing a number over a text clears the text and keeps
// the table's CHECK satisfied.
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, int_value, text_value) VALUES (?1, ?2, ?3)";
constexpr const char* kDeleteKey = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
// Stamped into a file whose user_version is still 0; any other number found there is left alone.
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 3000;

using Value = std::variant<int32_t, std::string>;

// The cache holds the current values, and the row of a dirty key is worked out from it at save
// time. A null db means running from memory only.
struct Store {
  std::mutex mutex;
  std::string path;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* deleteKey = nullptr;
  sqlite3_stmt* deleteAll = nullptr;
  // std::less<> lets find() take a string_view without building a std::string.
  std::map<std::string, Value, std::less<>> cache;
  std::set<std::string, std::less<>> dirty;  // keys whose row must be written or removed
  bool wipe = false;                          // DeleteAll() since the last save
  uint64_t commits = 0;
  std::function<void()> beforeCommit;
};

Store& TheStore() {
  static Store* store = new Store();  // never destroyed: a late call at exit stays valid
  return *store;
}

enum class OpenOutcome { Ok, Damaged, Unavailable };

struct OpenFailure {
  OpenOutcome outcome = OpenOutcome::Ok;
  std::string reason;
};

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT.
bool IsDamageCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Must run before sqlite3_close(), which refuses while statements are open. Finalizing a null
// statement does nothing, so a half-finished open can be cleaned up here too.
void FinalizeStatements(Store& s) {
  sqlite3_finalize(s.upsert);
  sqlite3_finalize(s.deleteKey);
  sqlite3_finalize(s.deleteAll);
  s.upsert = s.deleteKey = s.deleteAll = nullptr;
}

void CloseConnection(Store& s) {
  FinalizeStatements(s);
  if (s.db != nullptr) {
    if (sqlite3_close(s.db) != SQLITE_OK)
      Log::Warning(Log::Line("Preferences: closing the store: ", sqlite3_errmsg(s.db)));
    s.db = nullptr;
  }
}

// SQLite calls this on the thread running COMMIT, inside Save(), which already holds the mutex;
// taking it again here would hang.
int CountCommit(void* user) {
  ++static_cast<Store*>(user)->commits;
  return 0;  // 0 lets the commit go on
}

// Runs a statement that takes no parameters, keeping the first result row's text.
int RunSql(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  bool first = true;
  // Steps through every row even though only the first text is kept, so that the statement runs to
  // its end. With no row, firstText keeps what it had.
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (first && firstText != nullptr && sqlite3_column_count(stmt) > 0) {
      const auto* text = sqlite3_column_text(stmt, 0);
      *firstText = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    first = false;
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string ColumnBytes(sqlite3_stmt* stmt, int column) {
  const auto* data = sqlite3_column_text(stmt, column);
  // Asked after sqlite3_column_text(), which may convert the value and so change its size. The
  // explicit length keeps any zero bytes inside the text.
  const int size = sqlite3_column_bytes(stmt, column);
  if (data == nullptr || size <= 0) return {};
  return std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
}

// A statement's text with its token boundaries kept and nothing else of its spacing:
// runs of blanks become one space, none next to punctuation, letters in lower case.
std::string NormalizedSql(std::string_view sql) {
  std::string out;
  bool blank = false;
  auto punctuation = [](char c) { return c == '(' || c == ')' || c == ',' || c == '<' || c == '>' || c == '='; };
  for (const char raw : sql) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(raw)));
    if (std::isspace(static_cast<unsigned char>(c))) {
      blank = true;
      continue;
    }
    // The space is added only once another character follows, so blanks at either end vanish:
    // "CREATE  TABLE prefs (" becomes "create table prefs(".
    if (blank && !out.empty() && !punctuation(out.back()) && !punctuation(c)) out.push_back(' ');
    blank = false;
    out.push_back(c);
  }
  return out;
}

// Our store is the one `prefs` table exactly as kCreateTable makes it, with nothing else on
// it (no index, no trigger): a table of the right columns that lacks its key or its check
// would take every save as new rows. Leaves `problem` empty for an empty file or our layout.
int CheckLayout(sqlite3* db, std::string& problem) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db,
                              "SELECT type, name, sql FROM sqlite_master"
                              " WHERE lower(name) = 'prefs' OR lower(tbl_name) = 'prefs'",
                              -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  // SQLite stores the statement without IF NOT EXISTS, so the phrase is cut from our copy before
  // comparing. It has to stay in kCreateTable, or erase() throws. Any change to that text beyond
  // spacing or letter case makes existing files count as damaged and be moved aside.
  std::string expected = NormalizedSql(kCreateTable);
  const std::string ifNotExists = " if not exists";
  expected.erase(expected.find(ifNotExists), ifNotExists.size());
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const std::string type = ColumnBytes(stmt, 0);
    const std::string name = ColumnBytes(stmt, 1);
    // A WITHOUT ROWID table holds its key in the table itself, so our own layout adds no index row
    // here.
    if (type != "table" || name != "prefs") {
      problem = "a " + type + " '" + name + "' belongs to the prefs table";
    } else if (NormalizedSql(ColumnBytes(stmt, 2)) != expected) {
      problem = "the prefs table is laid out as " + ColumnBytes(stmt, 2);
    }
    if (!problem.empty()) break;
  }
  sqlite3_finalize(stmt);
  // SQLITE_ROW is what remains when the loop stopped early at a problem; that is no SQLite error,
  // and the caller reads `problem`.
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) return rc;
  return SQLITE_OK;
}

// Opens the file and loads every row into the cache. A failure says whether the file is
// damaged (not a database, corrupt, or not laid out as our store) or merely unavailable.
OpenFailure TryOpen(Store& s, const std::string& path) {
  auto fail = [&s](OpenOutcome outcome, const std::string& step, int rc) {
    // The message is taken before the connection closes, because it belongs to the handle.
    // sqlite3_errstr() covers an open that gave no handle at all.
    OpenFailure f{outcome, step + ": " + (s.db != nullptr ? sqlite3_errmsg(s.db) : sqlite3_errstr(rc))};
    CloseConnection(s);
    s.cache.clear();
    return f;
  };
  auto byCode = [](int rc) { return IsDamageCode(rc) ? OpenOutcome::Damaged : OpenOutcome::Unavailable; };

  // NOMUTEX drops SQLite's own locking of the connection; the Store's mutex takes its place.
  int rc = sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) return fail(byCode(rc), "open", rc);
  sqlite3_extended_result_codes(s.db, 1);
  sqlite3_busy_timeout(s.db, kBusyTimeoutMs);
  // Until the file is known good, closing must not fold its log into it (nor delete the log).
  sqlite3_db_config(s.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Checks first, so that a file we will not use is moved aside exactly as it was found.
  std::string text;
  // SQLite reads the file only when it has to, so a file that is not a database usually gets past
  // the open and fails here.
  if ((rc = RunSql(s.db, "PRAGMA quick_check", &text)) != SQLITE_OK) return fail(byCode(rc), "integrity check", rc);
  // Damage can also be reported as result rows while the statement itself succeeds, so the text is
  // tested as well as the code.
  if (text != "ok") {
    OpenFailure f{OpenOutcome::Damaged, "integrity check: " + text};
    CloseConnection(s);
    return f;
  }
  std::string layoutProblem;
  if ((rc = CheckLayout(s.db, layoutProblem)) != SQLITE_OK) return fail(byCode(rc), "schema", rc);
  if (!layoutProblem.empty()) {
    OpenFailure f{OpenOutcome::Damaged, "schema: " + layoutProblem};
    CloseConnection(s);
    return f;
  }

  if ((rc = RunSql(s.db, "PRAGMA journal_mode=WAL", &text)) != SQLITE_OK) return fail(byCode(rc), "journal mode", rc);
  if (text != "wal") Log::Warning(Log::Line("Preferences: write-ahead log not available (journal mode ", text, ")"));
  // With the write-ahead log, FULL syncs the log at each commit, so a finished save survives a
  // power cut.
  if ((rc = RunSql(s.db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(byCode(rc), "synchronous", rc);
  if ((rc = RunSql(s.db, "PRAGMA user_version", &text)) != SQLITE_OK) return fail(byCode(rc), "schema version", rc);
  const int version = std::atoi(text.c_str());
  // Creates the table in an empty file and does nothing otherwise. IF NOT EXISTS would accept a
  // table of any layout, so CheckLayout() has to come first.
  if ((rc = RunSql(s.db, kCreateTable)) != SQLITE_OK) return fail(byCode(rc), "create table", rc);
  if (version == 0) {
    const std::string setVersion = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
    if ((rc = RunSql(s.db, setVersion.c_str())) != SQLITE_OK) return fail(byCode(rc), "schema version", rc);
  }

  auto prepare = [&s](const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(s.db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
  };
  // Not kept in the Store, so it is finalized by hand here, and before fail(), whose close would
  // otherwise be refused.
  sqlite3_stmt* select = nullptr;
  rc = prepare(kSelectAll, &select);
  if (rc == SQLITE_OK) rc = prepare(kUpsert, &s.upsert);
  if (rc == SQLITE_OK) rc = prepare(kDeleteKey, &s.deleteKey);
  if (rc == SQLITE_OK) rc = prepare(kDeleteAll, &s.deleteAll);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(select);
    return fail(byCode(rc), "statements", rc);
  }

  s.cache.clear();
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key = ColumnBytes(select, 0);
    if (sqlite3_column_type(select, 1) == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(select, 1);
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        Log::Warning(Log::Line("Preferences: key \"", key, "\" holds ", v, ", outside the integer range; ignored"));
        // The row stays in the file, out of sight, until its key is set and saved or everything is
        // deleted.
        continue;
      }
      s.cache[std::move(key)] = static_cast<int32_t>(v);
    } else if (sqlite3_column_type(select, 2) != SQLITE_NULL) {
      s.cache[std::move(key)] = ColumnBytes(select, 2);
    } else {
      Log::Warning(Log::Line("Preferences: key \"", key, "\" holds no usable value; ignored"));
    }
  }
  sqlite3_finalize(select);
  // The loop also ends on an error; fail() then clears the rows loaded so far, so no partial cache
  // is left.
  if (rc != SQLITE_DONE) return fail(byCode(rc), "reading", rc);

  sqlite3_db_config(s.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // Installed only after the setup, so creating the table and stamping the version are not counted
  // as commits.
  sqlite3_commit_hook(s.db, &CountCommit, &s);
  s.commits = 0;
  return {};
}

// Moves a damaged file (with its write-ahead log) to the first free "<path>.damaged-<n>".
// The shared-memory index is only a cache of the log and is removed.
bool MoveAside(const std::string& path, std::string& movedTo) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (int n = 1; n < 10000; ++n) {
    const std::string candidate = path + ".damaged-" + std::to_string(n);
    // A leftover log under the candidate name also rules it out. If "<path>.damaged-1" is taken,
    // the file becomes "<path>.damaged-2".
    if (fs::exists(candidate, ec) || fs::exists(candidate + "-wal", ec)) continue;
    fs::rename(path, candidate, ec);
    if (ec) {
      Log::Error(Log::Line("Preferences: cannot move the damaged store ", path, " aside: ", ec.message()));
      return false;
    }
    // The logs take the new name plus the same suffix, so they still belong to the moved file.
    // Left behind, they could be applied to the new store created at the old path.
    for (const char* suffix : {"-wal", "-journal"}) {
      if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, candidate + suffix, ec);
      if (ec) Log::Warning(Log::Line("Preferences: cannot move ", path, suffix, " aside: ", ec.message()));
    }
    fs::remove(path + "-shm", ec);
    movedTo = candidate;
    return true;
  }
  Log::Error(Log::Line("Preferences: no free name to move the damaged store ", path, " aside"));
  return false;
}

void ResetPending(Store& s) {
  s.dirty.clear();
  s.wipe = false;
}

// Runs a prepared statement once (no rows expected).
int Step(sqlite3_stmt* stmt) {
  // The result is kept before the reset, which makes the statement ready for the next key.
  // Clearing the bindings drops the pointers into the caller's strings.
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int BindKey(sqlite3_stmt* stmt, const std::string& key) {
  // SQLITE_STATIC means SQLite does not copy the text, so the key must stay alive and unchanged
  // until Step() is done.
  return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// The cache decides the action: a dirty key missing from it is deleted, any other is written. A
// key set and then deleted between two saves runs a DELETE that matches no row, which is no error.
int WriteKey(Store& s, const std::string& key) {
  const auto it = s.cache.find(key);
  if (it == s.cache.end()) {
    const int rc = BindKey(s.deleteKey, key);
    return rc == SQLITE_OK ? Step(s.deleteKey) : rc;
  }
  int rc = BindKey(s.upsert, key);
  if (rc != SQLITE_OK) return rc;
  if (const auto* number = std::get_if<int32_t>(&it->second)) {
    rc = sqlite3_bind_int64(s.upsert, 2, *number);
    if (rc == SQLITE_OK) rc = sqlite3_bind_null(s.upsert, 3);
  } else {
    const std::string& text = std::get<std::string>(it->second);
    rc = sqlite3_bind_null(s.upsert, 2);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text64(s.upsert, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  if (rc != SQLITE_OK) {
    // Step() is skipped on this path, so the bound pointers are dropped here.
    sqlite3_clear_bindings(s.upsert);
    return rc;
  }
  return Step(s.upsert);
}

}  // namespace

bool Preferences::Open(const std::string& path) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  // Changes can be pending without a connection, when values were set before the first Open() or
  // while running from memory.
  if (s.db != nullptr || !s.dirty.empty() || s.wipe) {
    if (!s.dirty.empty() || s.wipe) Log::Warning("Preferences: unsaved changes dropped by a new Open");
    CloseConnection(s);
  }
  ResetPending(s);
  s.cache.clear();
  s.path = path;

  std::error_code ec;
  const auto folder = std::filesystem::path(path).parent_path();
  // A failure is not reported here; opening the file in the missing folder then fails and is
  // logged below.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);

  OpenFailure result = TryOpen(s, path);
  if (result.outcome == OpenOutcome::Damaged) {
    std::string movedTo;
    if (MoveAside(path, movedTo)) {
      Log::Error(Log::Line("Preferences: the store ", path, " is damaged (", result.reason, "); it was kept as ",
                           movedTo, " and the store starts empty"));
      // Tried once more only: with the old file gone, this normally creates an empty store.
      result = TryOpen(s, path);
    } else {
      result.outcome = OpenOutcome::Unavailable;
    }
  }
  // The path stays set, which lets Save() tell a store that could not be used from one with no
  // path.
  if (result.outcome != OpenOutcome::Ok) {
    Log::Error(Log::Line("Preferences: cannot use the store ", path, " (", result.reason,
                         "); running from memory, nothing will be saved"));
    return false;
  }
  return true;
}

// Pending changes are dropped without a log line; call Save() first to keep them.
void Preferences::Close() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  CloseConnection(s);
  ResetPending(s);
  s.cache.clear();
  s.path.clear();
}

bool Preferences::IsOpen() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.db != nullptr;
}

std::string Preferences::Path() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.path;
}

// There is no conversion between kinds: after SetString("a", "5"), GetInt("a", 1) returns 1.
int32_t Preferences::GetInt(std::string_view key, int32_t def) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  const auto it = s.cache.find(key);
  if (it == s.cache.end()) return def;
  const auto* number = std::get_if<int32_t>(&it->second);
  return number != nullptr ? *number : def;
}

std::string Preferences::GetString(std::string_view key, std::string_view def) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  const auto it = s.cache.find(key);
  if (it == s.cache.end()) return std::string(def);
  const auto* text = std::get_if<std::string>(&it->second);
  return text != nullptr ? *text : std::string(def);
}

// Replaces a value of either kind. The key becomes dirty even when the value is the same, so the
// next Save() writes it again.
void Preferences::SetInt(std::string_view key, int32_t value) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  auto it = s.cache.find(key);
  if (it == s.cache.end()) it = s.cache.emplace(std::string(key), value).first;
  else it->second = value;
  s.dirty.insert(it->first);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  auto it = s.cache.find(key);
  if (it == s.cache.end()) it = s.cache.emplace(std::string(key), std::string(value)).first;
  else it->second = std::string(value);
  s.dirty.insert(it->first);
}

bool Preferences::HasKey(std::string_view key) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.cache.find(key) != s.cache.end();
}

void Preferences::DeleteKey(std::string_view key) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  const auto it = s.cache.find(key);
  if (it == s.cache.end()) return;
  // Noted before the erase, which destroys the string that it->first refers to.
  s.dirty.insert(it->first);
  s.cache.erase(it);
}

void Preferences::DeleteAll() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.cache.clear();
  // The wipe removes all rows anyway, so earlier dirty keys no longer matter. Keys set afterwards
  // become dirty again.
  s.dirty.clear();
  s.wipe = true;
}

bool Preferences::Save() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  // With nothing pending this succeeds even when no store is open.
  if (s.dirty.empty() && !s.wipe) return true;
  if (s.db == nullptr) {
    Log::Error(Log::Line("Preferences: not saved, the store file ",
                         s.path.empty() ? "was never opened" : "is not in use"));
    return false;
  }

  const char* step = "begin";
  // IMMEDIATE takes the write lock at the start, so another writer is waited for here, up to
  // kBusyTimeoutMs, and not halfway through the writes.
  int rc = RunSql(s.db, "BEGIN IMMEDIATE");
  // The wipe has to precede the writes: after DeleteAll() and SetInt("a", 1), the table ends up
  // holding just "a".
  if (rc == SQLITE_OK && s.wipe) {
    step = "delete all";
    rc = Step(s.deleteAll);
  }
  if (rc == SQLITE_OK) {
    step = "write";
    for (const std::string& key : s.dirty) {
      if ((rc = WriteKey(s, key)) != SQLITE_OK) break;
    }
  }
  // Runs with the mutex held and the transaction open, so the hook must not call back into
  // Preferences.
  if (rc == SQLITE_OK && s.beforeCommit) s.beforeCommit();
  if (rc == SQLITE_OK) {
    step = "commit";
    rc = RunSql(s.db, "COMMIT");
  }
  if (rc != SQLITE_OK) {
    // Logged before the rollback, which would replace SQLite's error message.
    Log::Error(Log::Line("Preferences: save failed (", step, ": ", sqlite3_errmsg(s.db),
                         "); the changes stay pending"));
    // Autocommit is on again if BEGIN failed or SQLite rolled back by itself, and then there is
    // nothing to undo.
    if (sqlite3_get_autocommit(s.db) == 0) RunSql(s.db, "ROLLBACK");
    return false;
  }
  // Reached only after the commit; any failure keeps the dirty keys and the wipe for the next
  // Save() to retry.
  ResetPending(s);
  return true;
}

bool Preferences::HasUnsavedChanges() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return !s.dirty.empty() || s.wipe;
}

// Counts from the last successful Open(), which sets it to zero; Close() leaves it as it is.
uint64_t Preferences::CommittedTransactions() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.commits;
}

// The hook stays in place across Open() and Close(); an empty function removes it.
void Preferences::SetBeforeCommitHook(std::function<void()> hook) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.beforeCommit = std::move(hook);
}
