// The store's SQLite file: checks at open, the write connection and its rows, setting aside, read-only reading.
#include "engine/store/PrefsFile.h"

#include <stdlib.h>

#include <bit>
#include <cstdint>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

namespace gx::prefsfile {

namespace fs = std::filesystem;

namespace {

// Stored in the kind column; floats keep their bit pattern in ival so they round-trip exactly.
enum Kind : int { KindInt = 0, KindFloat = 1, KindString = 2 };

OpenResult classify(int rc) { return isCorruption(rc) ? OpenResult::Corrupt : OpenResult::Unavailable; }

// An empty database is fine (the table is created later); anything else must be our table.
OpenResult checkSchema(sqlite3* db, std::string& why) {
  std::vector<std::string> tables;
  int rc = queryStrings(db, "SELECT name FROM sqlite_schema WHERE type='table'", tables);
  if (rc != SQLITE_OK) {
    why = describe(db, rc);
    return classify(rc);
  }
  bool hasPrefs = false;
  for (const std::string& t : tables) hasPrefs = hasPrefs || t == "prefs";
  if (!hasPrefs) {
    if (tables.empty()) return OpenResult::Ok;
    why = "no prefs table among other tables";
    return OpenResult::Corrupt;
  }
  std::vector<std::string> columns;
  rc = queryStrings(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", columns);
  if (rc != SQLITE_OK) {
    why = describe(db, rc);
    return classify(rc);
  }
  if (columns != std::vector<std::string>{"key", "kind", "ival", "sval"}) {
    why = "prefs table has unexpected columns";
    return OpenResult::Corrupt;
  }
  return OpenResult::Ok;
}

OpenResult loadRows(sqlite3* db, Values& into, std::string& why) {
  Statement st;
  int rc = st.prepare(db, "SELECT key, kind, ival, sval FROM prefs");
  while (rc == SQLITE_OK && (rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    sqlite3_stmt* s = st.get();
    std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(s, 0)),
                    static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    switch (sqlite3_column_int(s, 1)) {
      case KindInt:
        into[key] = static_cast<int>(sqlite3_column_int64(s, 2));
        break;
      case KindFloat:
        into[key] = std::bit_cast<float>(static_cast<std::uint32_t>(sqlite3_column_int64(s, 2)));
        break;
      case KindString: {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(s, 3));
        into[key] = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 3)));
        break;
      }
      default:
        Log::warning("PlayerPrefs: skipping key '" + key + "' of unknown kind");
        break;
    }
    rc = SQLITE_OK;
  }
  if (rc != SQLITE_DONE) {
    why = describe(db, rc);
    return classify(rc);
  }
  return OpenResult::Ok;
}

// Read-only, because a writable connection to a damaged file would rewrite its header or drop its
// WAL on close, and the copy moved aside should be exactly what was found.
OpenResult validate(const fs::path& file, std::string& why) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return OpenResult::Ok;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  OpenResult result = OpenResult::Ok;
  std::vector<std::string> out;
  if (rc == SQLITE_OK) rc = queryStrings(db, "PRAGMA quick_check", out);
  if (rc != SQLITE_OK) {
    why = describe(db, rc);
    result = classify(rc);
  } else if (out.empty() || out.front() != "ok") {
    why = "quick_check: " + (out.empty() ? std::string("no result") : out.front());
    result = OpenResult::Corrupt;
  } else {
    result = checkSchema(db, why);
  }
  sqlite3_close(db);
  return result;
}

void bindKey(sqlite3_stmt* st, const std::string& key) {
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Percent-encodes the characters that mean something in an SQLite file: URI.
std::string fileUri(const fs::path& file, const char* query) {
  std::string out = "file:";
  for (char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      static const char* hex = "0123456789abcdef";
      out += '%';
      out += hex[(static_cast<unsigned char>(c) >> 4) & 15];
      out += hex[static_cast<unsigned char>(c) & 15];
    } else {
      out += c;
    }
  }
  return out + query;
}

OpenResult readRowsAt(const std::string& uri, int flags, Values& into, std::string& why) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(uri.c_str(), &db, flags | SQLITE_OPEN_URI, nullptr);
  OpenResult r = OpenResult::Ok;
  if (rc != SQLITE_OK) {
    why = describe(db, rc);
    r = classify(rc);
  } else if ((r = checkSchema(db, why)) == OpenResult::Ok) {
    std::vector<std::string> tables;
    queryStrings(db, "SELECT name FROM sqlite_schema WHERE type='table' AND name='prefs'", tables);
    if (!tables.empty()) r = loadRows(db, into, why);
  }
  sqlite3_close(db);
  return r;
}

}  // namespace

bool isCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Lookaside slots speed up the many small allocations of a busy connection, and each connection's page
// cache starts with room for twenty pages. The store's connections run a statement now and then on a file
// of a few pages, and the two would hold about 200 KB each for the whole session.
void withoutLookaside(sqlite3* db) { sqlite3_db_config(db, SQLITE_DBCONFIG_LOOKASIDE, nullptr, 0, 0); }
void pagesAsNeeded() {
  // Only before SQLite starts; if something started it already, it keeps its own settings.
  static const bool once = [] { return sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK; }();
  (void)once;
}

std::string describe(sqlite3* db, int rc) {
  std::string msg = sqlite3_errstr(rc);
  if (db) {
    const char* detail = sqlite3_errmsg(db);
    if (detail && msg != detail) msg += std::string(" (") + detail + ")";
  }
  return msg;
}

// Collects the single text column of every row a statement returns.
int queryStrings(sqlite3* db, const char* sql, std::vector<std::string>& out) {
  Statement st;
  int rc = st.prepare(db, sql);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    out.emplace_back(text ? text : "");
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Opens a validated (or absent) file for writing; on failure the handle is closed and the reason filled in.
OpenResult openWritable(Connection& c, const fs::path& file, Values& loaded, std::string& why) {
  if (OpenResult r = validate(file, why); r != OpenResult::Ok) return r;

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](OpenResult r) {
    c.upsert.reset();
    c.erase.reset();
    c.eraseAll.reset();
    sqlite3_close(db);
    return r;
  };
  if (rc != SQLITE_OK) {
    why = describe(db, rc);
    return fail(classify(rc));
  }
  withoutLookaside(db);
  sqlite3_busy_timeout(db, writerBusyTimeoutMs);
  // SQLite opens a file it may not write (an immutable file, a read-only mount) for reading without
  // saying so; every write would then fail, so it counts as not writable here.
  if (sqlite3_db_readonly(db, "main") == 1) {
    why = "the file is read-only";
    return fail(OpenResult::Unavailable);
  }

  std::vector<std::string> out;
  rc = queryStrings(db, "PRAGMA journal_mode=WAL", out);
  if (rc != SQLITE_OK) {
    why = describe(db, rc);
    return fail(classify(rc));
  }
  if (out.empty() || out.front() != "wal") {
    // Without WAL every write would fsync on the frame path, or not persist at all.
    why = "cannot use a write-ahead log here (journal mode " + (out.empty() ? std::string("?") : out.front()) + ")";
    return fail(OpenResult::Unavailable);
  }

  // NORMAL in WAL mode skips the per-commit fsync yet survives a killed process.
  rc = sqlite3_exec(db,
                    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, sval TEXT);"
                    "PRAGMA synchronous=NORMAL",
                    nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK)
    rc = c.upsert.prepare(db,
                          "INSERT INTO prefs(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4) "
                          "ON CONFLICT(key) DO UPDATE SET kind=excluded.kind, ival=excluded.ival, "
                          "sval=excluded.sval");
  if (rc == SQLITE_OK) rc = c.erase.prepare(db, "DELETE FROM prefs WHERE key = ?1");
  if (rc == SQLITE_OK) rc = c.eraseAll.prepare(db, "DELETE FROM prefs");
  if (rc != SQLITE_OK) {
    why = describe(db, rc);
    return fail(classify(rc));
  }
  if (OpenResult r = loadRows(db, loaded, why); r != OpenResult::Ok) return fail(r);
  c.db = db;
  return OpenResult::Ok;
}

// Moves the file and its WAL companions to one timestamped name so they stay a readable set.
std::optional<fs::path> moveAside(const fs::path& file) {
  const std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)));
  fs::path target;
  std::error_code ec;
  for (int n = 0;; ++n) {
    target = file;
    target += ".corrupt-" + stamp + (n ? "." + std::to_string(n) : std::string());
    if (!fs::exists(target, ec)) break;
    if (n > 1000) return std::nullopt;
  }
  fs::rename(file, target, ec);
  if (ec) return std::nullopt;
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path from = file;
    from += suffix;
    fs::path to = target;
    to += suffix;
    std::error_code ignored;
    if (fs::exists(from, ignored)) {
      fs::rename(from, to, ignored);
      if (ignored) fs::remove(from, ignored);
    }
  }
  return target;
}

void closeWritable(Connection& c) {
  c.upsert.reset();
  c.erase.reset();
  c.eraseAll.reset();
  if (c.db) {
    sqlite3_wal_checkpoint_v2(c.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    sqlite3_close(c.db);
    c.db = nullptr;
  }
}

int writeRow(Connection& c, const std::string& key, const Value& v) {
  sqlite3_stmt* st = c.upsert.get();
  bindKey(st, key);
  if (const int* i = std::get_if<int>(&v)) {
    sqlite3_bind_int(st, 2, KindInt);
    sqlite3_bind_int64(st, 3, *i);
    sqlite3_bind_null(st, 4);
  } else if (const float* f = std::get_if<float>(&v)) {
    sqlite3_bind_int(st, 2, KindFloat);
    sqlite3_bind_int64(st, 3, std::bit_cast<std::uint32_t>(*f));
    sqlite3_bind_null(st, 4);
  } else {
    const std::string& str = std::get<std::string>(v);
    sqlite3_bind_int(st, 2, KindString);
    sqlite3_bind_null(st, 3);
    sqlite3_bind_text(st, 4, str.data(), static_cast<int>(str.size()), SQLITE_TRANSIENT);
  }
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return rc;
}

int deleteRow(Connection& c, const std::string& key) {
  sqlite3_stmt* st = c.erase.get();
  bindKey(st, key);
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return rc;
}

// A file that cannot be opened for writing still holds the player's progress, so it is read without
// writing anything beside it, in the first way that works.
bool loadReadOnly(const fs::path& file, Values& into, std::string& why) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  into.clear();
  if (readRowsAt(fileUri(file, "?mode=ro"), SQLITE_OPEN_READONLY, into, why) == OpenResult::Ok) return true;
  // A WAL without its shared-memory index cannot be read inside a folder where that index cannot be
  // made; a private copy of the pair can, and reading it there applies the WAL.
  std::string buf = (fs::temp_directory_path(ec) / "gx-prefs-XXXXXX").string();
  if (!ec && ::mkdtemp(buf.data())) {
    const fs::path dir(buf), copy = dir / PlayerPrefs::fileName;
    fs::path wal = file, walCopy = copy;
    wal += "-wal";
    walCopy += "-wal";
    bool copied = fs::copy_file(file, copy, ec);
    if (copied && fs::exists(wal, ec)) copied = fs::copy_file(wal, walCopy, ec);
    into.clear();
    bool ok = copied && readRowsAt(fileUri(copy, "?mode=rw"), SQLITE_OPEN_READWRITE, into, why) == OpenResult::Ok;
    fs::remove_all(dir, ec);
    if (ok) return true;
  }
  // Last, the main file alone as of its last checkpoint: older, but better than nothing.
  into.clear();
  return readRowsAt(fileUri(file, "?immutable=1"), SQLITE_OPEN_READONLY, into, why) == OpenResult::Ok;
}

}  // namespace gx::prefsfile
