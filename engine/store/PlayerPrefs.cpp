// The store's API: values held in memory, each change written through to the file at once, and what
// happens when writing fails or finds the file damaged. The file itself is PrefsFile's, and moving its WAL
// into it off the frame path PrefsCheckpointer's.
#include "engine/store/PlayerPrefs.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/BrowserStore.h"
#include "engine/store/PrefsCheckpointer.h"
#include "engine/store/PrefsFile.h"

namespace gx {
namespace {

namespace fs = std::filesystem;
using prefsfile::OpenResult;
using prefsfile::Value;

// WAL pages (about 1 MB) before the background thread is asked to checkpoint.
constexpr int framesPerCheckpoint = 256;

// A passive checkpoint cannot rewind the WAL while writes keep arriving faster than it runs, so a
// sustained stream would grow the file without end; past this (about 8 MB) the writer resets it itself.
constexpr int walFrameLimit = 2000;

struct Store {
  std::mutex mutex;
  prefsfile::Values values;
  fs::path dataDir;
  prefsfile::Connection file;
  std::optional<PrefsCheckpointer> checkpointer;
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
  PrefsCheckpointer::checkpointMutex();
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
    std::lock_guard ck(PrefsCheckpointer::checkpointMutex());
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
  } else if (frames >= framesPerCheckpoint && s.checkpointer) {
    s.checkpointer->request();
  }
  return SQLITE_OK;
}

// Opens a validated (or absent) file for writing; on failure the handle is closed and the reason filled in.
OpenResult openDatabase(Store& s, const fs::path& file, prefsfile::Values& loaded, std::string& why) {
  OpenResult r = prefsfile::openWritable(s.file, file, loaded, why);
  // Replaces the automatic checkpoint, which would fsync on the writing thread every ~1000 pages.
  if (r == OpenResult::Ok) sqlite3_wal_hook(s.file.db, onWalCommit, &s);
  return r;
}

void closeLocked(Store& s) {
  s.checkpointer.reset();
  {
    std::lock_guard ck(PrefsCheckpointer::checkpointMutex());
    prefsfile::closeWritable(s.file);
  }
  s.writeFailing = false;
  s.readOnly = false;
  s.unsaved.clear();
}

std::function<void(const std::string&)>& rowWrittenHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

// Every row the store writes goes through here, so a test can stop the process after any of them.
int writeRow(Store& s, const std::string& key, const Value& v) {
  const int rc = prefsfile::writeRow(s.file, key, v);
  if (rowWrittenHook()) rowWrittenHook()(key);
  return rc;
}

int deleteRow(Store& s, const std::string& key) { return prefsfile::deleteRow(s.file, key); }

// Writes what is held for each key (or its absence) that an earlier failure left unwritten.
void retryUnsaved(Store& s) {
  if (s.unsaved.empty()) return;
  // Together, as they may have been set together: a kill during the retry must not keep half of them.
  const bool inTransaction = sqlite3_exec(s.file.db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
  std::vector<std::string> written;
  for (const std::string& key : s.unsaved) {
    auto v = s.values.find(key);
    const int rc = v != s.values.end() ? writeRow(s, key, v->second) : deleteRow(s, key);
    if (rc != SQLITE_DONE) {
      if (inTransaction) sqlite3_exec(s.file.db, "ROLLBACK", nullptr, nullptr, nullptr);
      return;
    }
    written.push_back(key);
  }
  if (inTransaction && sqlite3_exec(s.file.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_exec(s.file.db, "ROLLBACK", nullptr, nullptr, nullptr);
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
  if (s.replacedDamaged || !s.file.db) return false;
  s.replacedDamaged = true;
  const fs::path file = s.dataDir / PlayerPrefs::fileName;
  const std::string failed = "PlayerPrefs: " + file.string() + " " + damage;
  closeLocked(s);
  std::optional<fs::path> moved = prefsfile::moveAside(file);
  if (!moved) {
    Log::error(failed + " and cannot be moved aside; changes this run are kept in memory only");
    s.readOnly = true;
    return true;
  }
  prefsfile::Values fresh;
  std::string openWhy;
  if (openDatabase(s, file, fresh, openWhy) != OpenResult::Ok) {
    Log::error(failed + "; moved it to " + moved->string() + " but cannot start a new file (" + openWhy +
               "); changes this run are kept in memory only");
    s.readOnly = true;
    return true;
  }
  s.checkpointer.emplace(file);
  int wrc = sqlite3_exec(s.file.db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK ? SQLITE_DONE : SQLITE_ERROR;
  for (auto it = s.values.begin(); wrc == SQLITE_DONE && it != s.values.end(); ++it)
    wrc = writeRow(s, it->first, it->second);
  if (wrc == SQLITE_DONE && sqlite3_exec(s.file.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    wrc = SQLITE_ERROR;
  if (wrc != SQLITE_DONE) {
    sqlite3_exec(s.file.db, "ROLLBACK", nullptr, nullptr, nullptr);
    for (const auto& [k, v] : s.values) s.unsaved.insert(k);
    s.writeFailing = true;
    Log::error(failed + "; moved it to " + moved->string() + " but cannot write the new file (" +
               prefsfile::describe(s.file.db, wrc) + "); keeping changes in memory until a write succeeds");
    return true;
  }
  Log::error(failed + "; moved it to " + moved->string() + " and saved the " + std::to_string(s.values.size()) +
             " values held into a new file");
  return true;
}

void reportWrite(Store& s, int rc, const std::string& key, bool retryKey = true) {
  if (rc != SQLITE_DONE && prefsfile::isCorruption(rc) &&
      replaceDamaged(s, "refused writing '" + key + "' as damaged (" + prefsfile::describe(s.file.db, rc) + ")"))
    return;
  if (rc == SQLITE_DONE) {
    if (s.writeFailing) Log::info("PlayerPrefs: writing works again; saving what was kept in memory");
    s.writeFailing = false;
    retryUnsaved(s);
    return;
  }
  if (retryKey) s.unsaved.insert(key);
  if (!s.writeFailing) {
    Log::error("PlayerPrefs: cannot write '" + key +
               "', keeping it in memory only: " + prefsfile::describe(s.file.db, rc));
  }
  s.writeFailing = true;
}

void persist(Store& s, const std::string& key, const Value& v) {
  if (!s.file.db) return;
  reportWrite(s, writeRow(s, key, v), key);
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
  prefsfile::pagesAsNeeded();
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
  prefsfile::Values loaded;
  std::string why;
  OpenResult r = openDatabase(s, file, loaded, why);
  if (r == OpenResult::Corrupt) {
    if (std::optional<fs::path> moved = prefsfile::moveAside(file)) {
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
    if (prefsfile::loadReadOnly(file, loaded, readWhy)) {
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
  if (prefsfile::queryStrings(s.file.db, "PRAGMA integrity_check(prefs)", check) != SQLITE_OK || check.empty() ||
      check.front() != "ok") {
    const std::string found = check.empty() ? std::string("cannot be checked") : check.front();
    replaced = replaceDamaged(s, "has a key index that does not match its table (" + found + ")");
  }
  BrowserStore::markChanged();  // a new or moved-aside file is a change too
  if (replaced) return;         // the fresh file has its checkpointer already
  s.checkpointer.emplace(file);
}

void PlayerPrefs::close() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  closeLocked(s);
}

bool PlayerPrefs::isOpen() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  return s.file.db != nullptr;
}

PlayerPrefs::Status PlayerPrefs::status() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  if (s.file.db) return s.writeFailing ? Status::WriteFailing : Status::Saving;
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
  if (!s.file.db || values.empty()) return;
  int rc = sqlite3_exec(s.file.db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK ? SQLITE_DONE : SQLITE_ERROR;
  for (auto it = values.begin(); rc == SQLITE_DONE && it != values.end(); ++it)
    rc = writeRow(s, it->first, Value(it->second));
  if (rc == SQLITE_DONE && sqlite3_exec(s.file.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    rc = sqlite3_errcode(s.file.db);
  if (rc != SQLITE_DONE) {
    sqlite3_exec(s.file.db, "ROLLBACK", nullptr, nullptr, nullptr);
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
  if (s.values.erase(key) == 0 || !s.file.db) return;
  reportWrite(s, deleteRow(s, key), key);
}

void PlayerPrefs::DeleteAll() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.values.clear();
  if (!s.file.db) return;
  const int rc = sqlite3_step(s.file.eraseAll.get());
  sqlite3_reset(s.file.eraseAll.get());
  if (rc == SQLITE_DONE) s.unsaved.clear();
  reportWrite(s, rc, "*", false);
}

void PlayerPrefs::Save() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  if (!s.file.db) return;
  std::lock_guard ck(PrefsCheckpointer::checkpointMutex());
  // With synchronous=NORMAL the checkpoint syncs the WAL before copying and the database after.
  const int rc = sqlite3_wal_checkpoint_v2(s.file.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK) Log::warning("PlayerPrefs: checkpoint failed: " + prefsfile::describe(s.file.db, rc));
  BrowserStore::markChanged();
}

}  // namespace gx
