// SQLite-backed storage behind gx::PlayerPrefs, with corruption recovery and a background checkpointer.
#include "engine/store/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/store/BrowserStore.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace gx {
namespace {

namespace fs = std::filesystem;

// Stored in the kind column; floats keep their bit pattern in ival so they round-trip exactly.
enum Kind : int { KindInt = 0, KindFloat = 1, KindString = 2 };

using Value = std::variant<int, float, std::string>;

// WAL pages (about 1 MB) before the background thread is asked to checkpoint.
constexpr int framesPerCheckpoint = 256;

// A passive checkpoint cannot rewind the WAL while writes keep arriving faster than it runs, so a
// sustained stream would grow the file without end; past this (about 8 MB) the writer resets it itself.
constexpr int walFrameLimit = 2000;

// Writers wait this long behind a checkpoint rather than lose a value to SQLITE_BUSY.
constexpr int writerBusyTimeoutMs = 5000;

enum class OpenResult { Ok, Corrupt, Unavailable };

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

class Statement {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { reset(); }

  int prepare(sqlite3* db, std::string_view sql) {
    reset();
    return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
  }
  void reset() {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Runs PASSIVE checkpoints on its own connection so the fsyncs they need never land on a frame.
class Checkpointer {
 public:
  explicit Checkpointer(fs::path file) : file_(std::move(file)) {
    thread_ = std::thread([this] { run(); });
  }
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;
  ~Checkpointer() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  void request() {
    {
      std::lock_guard lock(mutex_);
      pending_ = true;
    }
    wake_.notify_one();
  }

  // Shared with Save() so an explicit flush never returns early because this one was busy.
  static std::mutex& checkpointMutex() {
    static std::mutex m;
    return m;
  }

 private:
  void run() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      Log::warning("PlayerPrefs: background checkpoints unavailable: " + describe(db, SQLITE_CANTOPEN));
      sqlite3_close(db);
      db = nullptr;
    } else {
      withoutLookaside(db);
      sqlite3_busy_timeout(db, writerBusyTimeoutMs);
      // A connection that has not read the file yet does not know it is in WAL mode and
      // would report every checkpoint as a no-op.
      sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stop_ || pending_; });
      if (stop_) break;
      pending_ = false;
      lock.unlock();
      if (db) {
        std::lock_guard ck(checkpointMutex());
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      }
      lock.lock();
    }
    sqlite3_close(db);
  }

  fs::path file_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool pending_ = false;
  bool stop_ = false;
  std::thread thread_;
};

struct Store {
  std::mutex mutex;
  std::map<std::string, Value, std::less<>> values;
  fs::path dataDir;
  sqlite3* db = nullptr;
  Statement upsert;
  Statement erase;
  Statement eraseAll;
  std::optional<Checkpointer> checkpointer;
  // Logged once per run of failures so a broken disk does not flood the log every frame.
  bool writeFailing = false;
  // Opened for reading only (a read-only folder or medium, a full disk at start): nothing is written.
  bool readOnly = false;
  // Keys changed while writes failed; written again by the next write that succeeds, so a disk that
  // was full for a moment loses nothing that was set in it.
  std::set<std::string, std::less<>> unsaved;
  // A file that turned out damaged on a write was replaced since the last open.
  bool replacedDamaged = false;
};

Store& store() {
  // Touched first so they outlive the Store, whose destructor at exit may still join the checkpointer.
  Checkpointer::checkpointMutex();
  Log::echo();
  static Store s;
  return s;
}

// Runs on the writing thread after each commit, with the Store mutex held by the writer.
int onWalCommit(void* arg, sqlite3* db, const char*, int frames) {
  Store& s = *static_cast<Store*>(arg);
  BrowserStore::markChanged();
  if (frames >= walFrameLimit) {
    // Rare: only a long unbroken stream of writes gets here, and this bounds the file.
    std::lock_guard ck(Checkpointer::checkpointMutex());
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
  } else if (frames >= framesPerCheckpoint && s.checkpointer) {
    s.checkpointer->request();
  }
  return SQLITE_OK;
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

OpenResult loadRows(sqlite3* db, std::map<std::string, Value, std::less<>>& into, std::string& why) {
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

// Opens a validated (or absent) file for writing; on failure the handle is closed and the reason filled in.
OpenResult openDatabase(Store& s, const fs::path& file, std::map<std::string, Value, std::less<>>& loaded,
                        std::string& why) {
  if (OpenResult r = validate(file, why); r != OpenResult::Ok) return r;

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](OpenResult r) {
    s.upsert.reset();
    s.erase.reset();
    s.eraseAll.reset();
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
    rc = s.upsert.prepare(db,
                          "INSERT INTO prefs(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4) "
                          "ON CONFLICT(key) DO UPDATE SET kind=excluded.kind, ival=excluded.ival, "
                          "sval=excluded.sval");
  if (rc == SQLITE_OK) rc = s.erase.prepare(db, "DELETE FROM prefs WHERE key = ?1");
  if (rc == SQLITE_OK) rc = s.eraseAll.prepare(db, "DELETE FROM prefs");
  if (rc != SQLITE_OK) {
    why = describe(db, rc);
    return fail(classify(rc));
  }
  if (OpenResult r = loadRows(db, loaded, why); r != OpenResult::Ok) return fail(r);
  // Replaces the automatic checkpoint, which would fsync on the writing thread every ~1000 pages.
  sqlite3_wal_hook(db, onWalCommit, &s);
  s.db = db;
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

void closeLocked(Store& s) {
  s.checkpointer.reset();
  s.upsert.reset();
  s.erase.reset();
  s.eraseAll.reset();
  if (s.db) {
    {
      std::lock_guard ck(Checkpointer::checkpointMutex());
      sqlite3_wal_checkpoint_v2(s.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    sqlite3_close(s.db);
    s.db = nullptr;
  }
  s.writeFailing = false;
  s.readOnly = false;
  s.unsaved.clear();
}

void bindKey(sqlite3_stmt* st, const std::string& key) {
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

std::function<void(const std::string&)>& rowWrittenHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

int writeRow(Store& s, const std::string& key, const Value& v) {
  sqlite3_stmt* st = s.upsert.get();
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
  if (rowWrittenHook()) rowWrittenHook()(key);
  return rc;
}

int deleteRow(Store& s, const std::string& key) {
  sqlite3_stmt* st = s.erase.get();
  bindKey(st, key);
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return rc;
}

// Writes what is held for each key (or its absence) that an earlier failure left unwritten.
void retryUnsaved(Store& s) {
  if (s.unsaved.empty()) return;
  // Together, as they may have been set together: a kill during the retry must not keep half of them.
  const bool inTransaction = sqlite3_exec(s.db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
  std::vector<std::string> written;
  for (const std::string& key : s.unsaved) {
    auto v = s.values.find(key);
    const int rc = v != s.values.end() ? writeRow(s, key, v->second) : deleteRow(s, key);
    if (rc != SQLITE_DONE) {
      if (inTransaction) sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
      return;
    }
    written.push_back(key);
  }
  if (inTransaction && sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
    return;
  }
  for (const std::string& key : written) s.unsaved.erase(key);
}

// A file can read back whole yet be damaged where writes go: an index that no longer matches its table
// refuses writes, or sends a key's write to another key's row. It is set aside like a file found damaged
// at open, and what the game holds, which is all that was read from it and every change since, goes into
// a fresh file. Once per open at most, so a medium that damages every file it is given does not fill the
// folder. `damage` says what was found, for the log.
bool replaceDamaged(Store& s, const std::string& damage) {
  if (s.replacedDamaged || !s.db) return false;
  s.replacedDamaged = true;
  const fs::path file = s.dataDir / PlayerPrefs::fileName;
  const std::string failed = "PlayerPrefs: " + file.string() + " " + damage;
  closeLocked(s);
  std::optional<fs::path> moved = moveAside(file);
  if (!moved) {
    Log::error(failed + " and cannot be moved aside; changes this run are kept in memory only");
    s.readOnly = true;
    return true;
  }
  std::map<std::string, Value, std::less<>> fresh;
  std::string openWhy;
  if (openDatabase(s, file, fresh, openWhy) != OpenResult::Ok) {
    Log::error(failed + "; moved it to " + moved->string() + " but cannot start a new file (" + openWhy +
               "); changes this run are kept in memory only");
    s.readOnly = true;
    return true;
  }
#ifndef __EMSCRIPTEN__
  s.checkpointer.emplace(file);  // as at open: the browser build has no threads
#endif
  int wrc = sqlite3_exec(s.db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK ? SQLITE_DONE : SQLITE_ERROR;
  for (auto it = s.values.begin(); wrc == SQLITE_DONE && it != s.values.end(); ++it)
    wrc = writeRow(s, it->first, it->second);
  if (wrc == SQLITE_DONE && sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) wrc = SQLITE_ERROR;
  if (wrc != SQLITE_DONE) {
    sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
    for (const auto& [k, v] : s.values) s.unsaved.insert(k);
    s.writeFailing = true;
    Log::error(failed + "; moved it to " + moved->string() + " but cannot write the new file (" + describe(s.db, wrc) +
               "); keeping changes in memory until a write succeeds");
    return true;
  }
  Log::error(failed + "; moved it to " + moved->string() + " and saved the " + std::to_string(s.values.size()) +
             " values held into a new file");
  return true;
}

void reportWrite(Store& s, int rc, const std::string& key, bool retryKey = true) {
  if (rc != SQLITE_DONE && isCorruption(rc) &&
      replaceDamaged(s, "refused writing '" + key + "' as damaged (" + describe(s.db, rc) + ")"))
    return;
  if (rc == SQLITE_DONE) {
    if (s.writeFailing) Log::info("PlayerPrefs: writing works again; saving what was kept in memory");
    s.writeFailing = false;
    retryUnsaved(s);
    return;
  }
  if (retryKey) s.unsaved.insert(key);
  if (!s.writeFailing) {
    Log::error("PlayerPrefs: cannot write '" + key + "', keeping it in memory only: " + describe(s.db, rc));
  }
  s.writeFailing = true;
}

void persist(Store& s, const std::string& key, const Value& v) {
  if (!s.db) return;
  reportWrite(s, writeRow(s, key, v), key);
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

OpenResult readRowsAt(const std::string& uri, int flags, std::map<std::string, Value, std::less<>>& into,
                      std::string& why) {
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

// A file that cannot be opened for writing still holds the player's progress, so it is read without
// writing anything beside it, in the first way that works.
bool loadReadOnly(const fs::path& file, std::map<std::string, Value, std::less<>>& into, std::string& why) {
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

template <typename T>
void set(const std::string& key, T value) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  auto it = s.values.find(key);
  if (it != s.values.end()) {
    // Games often set the same value every frame; skipping those keeps the WAL small.
    // Floats compare by bits so that -0 and NaN payloads are still written.
    if (const T* old = std::get_if<T>(&it->second)) {
      if constexpr (std::is_same_v<T, float>) {
        if (std::bit_cast<std::uint32_t>(*old) == std::bit_cast<std::uint32_t>(value)) return;
      } else {
        if (*old == value) return;
      }
    }
    it->second = std::move(value);
  } else {
    it = s.values.emplace(key, std::move(value)).first;
  }
  persist(s, key, it->second);
}

template <typename T>
T get(const std::string& key, const T& defaultValue) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
  const T* v = std::get_if<T>(&it->second);
  return v ? *v : defaultValue;
}

}  // namespace

PlayerPrefs::Kind PlayerPrefs::kindOf(const std::string& key) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  auto it = s.values.find(key);
  if (it == s.values.end()) return Kind::None;
  if (std::holds_alternative<int>(it->second)) return Kind::Int;
  if (std::holds_alternative<float>(it->second)) return Kind::Float;
  return Kind::String;
}

void PlayerPrefs::open(const fs::path& dataDir) {
  pagesAsNeeded();
  Store& s = store();
  std::lock_guard lock(s.mutex);
  closeLocked(s);
  s.dataDir = dataDir;
  s.replacedDamaged = false;

  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) {
    Log::error("PlayerPrefs: cannot create " + dataDir.string() + ", keeping prefs in memory only: " + ec.message());
    s.readOnly = true;
    return;
  }
  const fs::path file = dataDir / fileName;
  std::map<std::string, Value, std::less<>> loaded;
  std::string why;
  OpenResult r = openDatabase(s, file, loaded, why);
  if (r == OpenResult::Corrupt) {
    if (std::optional<fs::path> moved = moveAside(file)) {
      Log::error("PlayerPrefs: " + file.string() + " is unreadable (" + why + "); moved it to " + moved->string() +
                 " and started an empty store");
    } else {
      Log::error("PlayerPrefs: " + file.string() + " is unreadable (" + why +
                 ") and cannot be moved aside; keeping prefs in memory only");
      s.readOnly = true;
      return;
    }
    loaded.clear();
    r = openDatabase(s, file, loaded, why);
  }
  if (r != OpenResult::Ok) {
    s.readOnly = true;
    std::string readWhy;
    if (loadReadOnly(file, loaded, readWhy)) {
      Log::error("PlayerPrefs: cannot write " + file.string() + " (" + why +
                 "); progress is read from it, but changes this run are kept in memory only");
      s.values = std::move(loaded);
    } else {
      Log::error("PlayerPrefs: cannot use " + file.string() + ", keeping prefs in memory only: " + why);
    }
    return;
  }
  s.values = std::move(loaded);
  // The check at open reads every page but does not hold the key index against the table. An index that
  // maps a key to another key's row would take that key's next write there and lose it, reported as saved.
  std::vector<std::string> check;
  bool replaced = false;
  if (queryStrings(s.db, "PRAGMA integrity_check(prefs)", check) != SQLITE_OK || check.empty() ||
      check.front() != "ok") {
    const std::string found = check.empty() ? std::string("cannot be checked") : check.front();
    replaced = replaceDamaged(s, "has a key index that does not match its table (" + found + ")");
  }
  BrowserStore::markChanged();  // a new or moved-aside file is a change too
  if (replaced) return;         // the fresh file has its checkpointer already
#ifndef __EMSCRIPTEN__
  // The browser build has no threads: there the WAL is checkpointed when it reaches its limit and on close.
  s.checkpointer.emplace(file);
#endif
}

void PlayerPrefs::close() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  closeLocked(s);
}

bool PlayerPrefs::isOpen() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  return s.db != nullptr;
}

PlayerPrefs::Status PlayerPrefs::status() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  if (s.db) return s.writeFailing ? Status::WriteFailing : Status::Saving;
  if (s.readOnly) return Status::ReadOnly;
  return Status::Closed;
}

bool PlayerPrefs::isReadOnly() {
  const Status st = status();
  return st == Status::ReadOnly || st == Status::WriteFailing;
}

fs::path PlayerPrefs::dataDir() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  return s.dataDir;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return get<int>(key, defaultValue); }
void PlayerPrefs::SetInt(const std::string& key, int value) { set<int>(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return get<float>(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { set<float>(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return get<std::string>(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { set<std::string>(key, value); }

void PlayerPrefs::SetInts(const std::vector<std::pair<std::string, int>>& values) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  for (const auto& [key, value] : values) s.values.insert_or_assign(key, Value(value));
  if (!s.db || values.empty()) return;
  int rc = sqlite3_exec(s.db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK ? SQLITE_DONE : SQLITE_ERROR;
  for (auto it = values.begin(); rc == SQLITE_DONE && it != values.end(); ++it) rc = writeRow(s, it->first, Value(it->second));
  if (rc == SQLITE_DONE && sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) rc = sqlite3_errcode(s.db);
  if (rc != SQLITE_DONE) {
    sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
    // All of them wait for the next write that works, and go in together then.
    for (const auto& kv : values) s.unsaved.insert(kv.first);
  }
  reportWrite(s, rc, values.front().first, false);
}

void PlayerPrefs::setRowWrittenHookForTests(std::function<void(const std::string& key)> hook) {
  rowWrittenHook() = std::move(hook);
}

bool PlayerPrefs::HasKey(const std::string& key) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  return s.values.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  if (s.values.erase(key) == 0 || !s.db) return;
  reportWrite(s, deleteRow(s, key), key);
}

void PlayerPrefs::DeleteAll() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.values.clear();
  if (!s.db) return;
  const int rc = sqlite3_step(s.eraseAll.get());
  sqlite3_reset(s.eraseAll.get());
  if (rc == SQLITE_DONE) s.unsaved.clear();
  reportWrite(s, rc, "*", false);
}

void PlayerPrefs::Save() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  if (!s.db) return;
  std::lock_guard ck(Checkpointer::checkpointMutex());
  // With synchronous=NORMAL the checkpoint syncs the WAL before copying and the database after.
  const int rc = sqlite3_wal_checkpoint_v2(s.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK) Log::warning("PlayerPrefs: checkpoint failed: " + describe(s.db, rc));
  BrowserStore::markChanged();
}

}  // namespace gx
