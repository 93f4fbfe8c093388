// The store's SQLite file: opening it for writing once it is checked, setting a damaged one aside, reading one
// that cannot be written, and its rows. Knows nothing of what the game keeps in memory.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gx::prefsfile {

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

enum class OpenResult { Ok, Corrupt, Unavailable };

// Writers wait this long behind a checkpoint rather than lose a value to SQLITE_BUSY.
constexpr int writerBusyTimeoutMs = 5000;

bool isCorruption(int rc);
// SQLite's message for rc, with the connection's detail when it says more.
std::string describe(sqlite3* db, int rc);
// A connection of the store's own: no lookaside slots (see PrefsFile.cpp).
void withoutLookaside(sqlite3* db);
// Pages are allocated as needed, not twenty ahead; call before the first connection.
void pagesAsNeeded();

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

// Collects the single text column of every row a statement returns.
int queryStrings(sqlite3* db, const char* sql, std::vector<std::string>& out);

// A writable connection and the statements the store writes through.
struct Connection {
  sqlite3* db = nullptr;
  Statement upsert;
  Statement erase;
  Statement eraseAll;
};

// Opens a validated (or absent) file for writing and reads its rows into `loaded`; on failure nothing stays
// open and `why` says what was wrong.
OpenResult openWritable(Connection& c, const std::filesystem::path& file, Values& loaded, std::string& why);
// Checkpoints the WAL (passively) and closes; the caller holds the checkpoint lock. Nothing when not open.
void closeWritable(Connection& c);
// One row written or deleted; SQLITE_DONE when it was.
int writeRow(Connection& c, const std::string& key, const Value& v);
int deleteRow(Connection& c, const std::string& key);

// Moves the file and its WAL companions to one timestamped name so they stay a readable set; the new
// name, or nothing when the file could not be moved.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file);
// Reads a file that cannot be opened for writing, without writing anything beside it.
bool loadReadOnly(const std::filesystem::path& file, Values& into, std::string& why);

}  // namespace gx::prefsfile
