// Tests for gx::PlayerPrefs: memory-only use, persistence, a killed writer, corrupt files, unusable dirs, full disks.
#include "engine/store/PlayerPrefs.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gx {
namespace {

namespace fs = std::filesystem;

// PlayerPrefs is reached through static calls only, so its state outlives a test. The fixture
// therefore closes the store and empties its memory both before and after each test, and gives
// each test its own directory.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Closing has to come before DeleteAll: with a store open, DeleteAll reaches the file as well,
    // which DeleteAllPersists relies on.
    PlayerPrefs::close();
    PlayerPrefs::DeleteAll();
    wasEchoing_ = Log::echo();
    Log::setEcho(false);
    // Drains lines left by earlier tests, so that anyError() and the checks for an empty log see
    // this test's lines alone.
    Log::take();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep parallel runs apart. The directory is removed but not
    // created, because WorksInMemoryBeforeOpen expects it to stay absent; open() creates it when
    // needed.
    dir_ = fs::temp_directory_path() / ("gx-prefs-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(dir_);
  }
  void TearDown() override {
    PlayerPrefs::close();
    PlayerPrefs::DeleteAll();
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
    Log::take();
    Log::setEcho(wasEchoing_);
  }

  void reopen() {
    PlayerPrefs::close();
    PlayerPrefs::DeleteAll();  // only memory is cleared now, so what follows comes from disk
    PlayerPrefs::open(dir_);
    ASSERT_TRUE(PlayerPrefs::isOpen());
  }

  fs::path file() const { return dir_ / PlayerPrefs::fileName; }

  // Returns the databases set aside together with their side files, since "-wal" names share the
  // prefix. Directory order is unspecified, so the list is sorted: "…corrupt-100" comes before
  // "…corrupt-100-wal", which makes front() the database itself.
  std::vector<fs::path> movedAside() const {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("prefs.sqlite.corrupt-")) out.push_back(entry.path());
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  // Looks at the log without draining it, so a test can still call Log::contains or Log::take
  // afterwards.
  static bool anyError() {
    for (const LogLine& l : Log::lines())
      if (l.level == LogLine::Level::Error) return true;
    return false;
  }

  fs::path dir_;

 private:
  bool wasEchoing_ = true;
};

// The stream is closed on return, so the bytes are in the file before a test goes on to open it.
// Existing content is replaced, not appended to.
void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds a database with SQLite directly, bypassing PlayerPrefs. It returns void because the
// ASSERT macros leave a function with a plain return.
void runSql(const fs::path& p, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Checked the same way whether the values live in memory or came back from the file.
void setSample() {
  PlayerPrefs::SetInt("level", 17);
  // The smallest 32-bit int, written as a subtraction because 2147483648 alone does not fit in an
  // int.
  PlayerPrefs::SetInt("neg", -2147483647 - 1);
  PlayerPrefs::SetFloat("volume", 0.1f);
  PlayerPrefs::SetFloat("negzero", -0.0f);
  // The explicit length of 6 covers a, NUL, b, space and the two bytes of a UTF-8 letter. Without
  // it the string would end at the NUL, after one byte.
  PlayerPrefs::SetString("name", std::string("a\0b \xc3\xa9", 6));
  PlayerPrefs::SetString("empty", "");
  // The quote in this key would end a string literal if keys were pasted into SQL text, so the key
  // must come back unchanged and the table must survive.
  PlayerPrefs::SetString("quote'); DROP TABLE prefs;--", "key with SQL in it");
  PlayerPrefs::SetInt("gone", 1);
  PlayerPrefs::DeleteKey("gone");
  // One key changes type from int to string. The old number must not linger, so expectSample()
  // wants GetInt("changed", 3) to give the default 3.
  PlayerPrefs::SetInt("changed", 1);
  PlayerPrefs::SetString("changed", "now a string");
}

void expectSample() {
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 17);
  EXPECT_EQ(PlayerPrefs::GetInt("neg"), -2147483647 - 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  // Comparing with == would accept +0.0, so the sign bit is tested. The default of 1.0f has a
  // clear sign bit, so a missing key fails here too.
  EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat("negzero", 1.0f)));
  EXPECT_EQ(PlayerPrefs::GetString("name"), std::string("a\0b \xc3\xa9", 6));
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  // A default other than "" tells a stored empty string apart from a missing key.
  EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
  EXPECT_EQ(PlayerPrefs::GetString("quote'); DROP TABLE prefs;--"), "key with SQL in it");
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  EXPECT_EQ(PlayerPrefs::GetInt("gone", -5), -5);
  EXPECT_EQ(PlayerPrefs::GetString("changed"), "now a string");
  EXPECT_EQ(PlayerPrefs::GetInt("changed", 3), 3);
  EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
  EXPECT_EQ(PlayerPrefs::GetInt("absent", 9), 9);
  EXPECT_EQ(PlayerPrefs::GetFloat("absent", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("absent", "x"), "x");
}

TEST_F(PlayerPrefsTest, WorksInMemoryBeforeOpen) {
  EXPECT_FALSE(PlayerPrefs::isOpen());
  setSample();
  expectSample();
  EXPECT_FALSE(fs::exists(dir_));
}

TEST_F(PlayerPrefsTest, MismatchedTypeReadsAsDefaultSilently) {
  PlayerPrefs::SetInt("i", 4);
  PlayerPrefs::SetFloat("f", 1.5f);
  PlayerPrefs::SetString("s", "7");
  struct Case {
    std::string key;
    int asInt;
    float asFloat;
    std::string asString;
  };
  // Each row lists what the three getters must return; -1, -1.0f and "def" are the defaults passed
  // below. No conversion takes place: the string "7" read as an int gives -1, and the int 4 read
  // as a float gives -1.0f.
  const std::vector<Case> cases = {{"i", 4, -1.0f, "def"}, {"f", -1, 1.5f, "def"}, {"s", -1, -1.0f, "7"}};
  for (const Case& c : cases) {
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.asInt) << c.key;
    EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.0f), c.asFloat) << c.key;
    EXPECT_EQ(PlayerPrefs::GetString(c.key, "def"), c.asString) << c.key;
  }
  EXPECT_TRUE(Log::lines().empty());
}

TEST_F(PlayerPrefsTest, ValuesSurviveCloseAndReopen) {
  PlayerPrefs::open(dir_);
  ASSERT_TRUE(PlayerPrefs::isOpen());
  EXPECT_EQ(PlayerPrefs::dataDir(), dir_);
  EXPECT_TRUE(fs::exists(file()));
  setSample();
  // Checked once from memory and once more after reopen(), so a failure shows whether setting or
  // storing went wrong.
  expectSample();
  reopen();
  expectSample();
  EXPECT_FALSE(anyError());
}

TEST_F(PlayerPrefsTest, OpenReplacesMemoryOnlyValuesWithTheFile) {
  PlayerPrefs::open(dir_);
  PlayerPrefs::SetInt("kept", 1);
  PlayerPrefs::close();
  EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1) << "closing keeps values readable";
  // Set while no store is open, so it exists in memory alone. The next open() loads the file's
  // values in place of what memory held, and this key disappears.
  PlayerPrefs::SetInt("memoryOnly", 2);
  PlayerPrefs::open(dir_);
  EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("memoryOnly"));
}

TEST_F(PlayerPrefsTest, DeleteAllPersists) {
  PlayerPrefs::open(dir_);
  setSample();
  PlayerPrefs::close();
  // Closing and opening first means DeleteAll acts on rows loaded from the file, not only on
  // values set in this session.
  PlayerPrefs::open(dir_);
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
  reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
  EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

TEST_F(PlayerPrefsTest, ManyWritesAndSaveSurviveReopen) {
  PlayerPrefs::open(dir_);
  // Enough writes to set off several background checkpoints while writing goes on.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 500; ++i) PlayerPrefs::SetInt("k" + std::to_string(i), i * 10 + round);
  }
  PlayerPrefs::Save();
  // Written after the last Save(), so it must reach the file without another explicit save.
  PlayerPrefs::SetString("afterSave", "yes");
  reopen();
  // Each key was written three times and the last round has to win: k7 goes 70, 71, 72.
  for (int i = 0; i < 500; ++i) ASSERT_EQ(PlayerPrefs::GetInt("k" + std::to_string(i)), i * 10 + 2) << i;
  EXPECT_EQ(PlayerPrefs::GetString("afterSave"), "yes");
  EXPECT_FALSE(anyError());
}

TEST_F(PlayerPrefsTest, WalStaysBoundedUnderSustainedWrites) {
  PlayerPrefs::open(dir_);
  const fs::path wal = fs::path(file()) += "-wal";
  std::uintmax_t largest = 0;
  for (int i = 0; i < 6000; ++i) {
    // Rewriting a single key keeps the table at one row, so what could grow is the log. With
    // 4096-byte pages, 6000 writes of one page each would come to about 24 MB, roughly twice the
    // limit of 12 << 20 bytes.
    PlayerPrefs::SetInt("ticker", i);
    if (i % 500 == 0) largest = std::max(largest, fs::file_size(wal));
  }
  // A stream of writes with no pause would otherwise grow the log by one page each.
  EXPECT_LT(largest, std::uintmax_t{12} << 20);
  // The last sample in the loop is at i = 5500, so the final size is checked separately. This must
  // happen before reopen(), because SQLite normally deletes the log when the last connection
  // closes.
  EXPECT_LT(fs::file_size(wal), std::uintmax_t{12} << 20);
  reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("ticker"), 5999);
}

TEST_F(PlayerPrefsTest, WritesSurviveAKilledProcess) {
  // Written once by a previous run, to check the killed run's updates win over checkpointed data.
  PlayerPrefs::open(dir_);
  PlayerPrefs::SetInt("coins", 1);
  // Closed before the fork, since an SQLite connection must not be carried into a child process.
  PlayerPrefs::close();

  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    PlayerPrefs::open(dir_);
    // The child leaves through _exit rather than an ASSERT, which would only return and let it
    // carry on as a second test runner. Codes 3 and 4 tell a failed open from a signal that did
    // not kill.
    if (!PlayerPrefs::isOpen()) ::_exit(3);
    PlayerPrefs::SetInt("coins", 250);
    PlayerPrefs::SetFloat("speed", 1.25f);
    PlayerPrefs::SetString("last", "level-12");
    // Deleting a key that was never set must not disturb the writes around it.
    PlayerPrefs::DeleteKey("never");
    // SIGKILL cannot be caught, so no destructor, exit handler or close() runs. What the parent
    // finds is what each setter had already handed to the system.
    std::raise(SIGKILL);
    ::_exit(4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 250);
  EXPECT_EQ(PlayerPrefs::GetFloat("speed"), 1.25f);
  EXPECT_EQ(PlayerPrefs::GetString("last"), "level-12");
  EXPECT_FALSE(anyError());
}

struct CorruptCase {
  std::string name;
  // Receives the path of the database file inside an empty directory, and leaves a damaged or
  // foreign file there.
  std::function<void(const fs::path&)> make;
};

TEST_F(PlayerPrefsTest, CorruptFileIsMovedAsideAndReplaced) {
  const std::vector<CorruptCase> cases = {
      {"garbage bytes",
       [](const fs::path& p) {
         writeBytes(p, std::string(4096, '\x5a') + "not a database at all");
         writeBytes(fs::path(p) += "-wal", "junk wal");
       }},
      {"database header then garbage",
       [](const fs::path& p) { writeBytes(p, std::string("SQLite format 3\0", 16) + std::string(8192, '\x7f')); }},
      {"foreign database", [](const fs::path& p) { runSql(p, "CREATE TABLE other(a); INSERT INTO other VALUES(1);"); }},
      {"prefs table with other columns",
       [](const fs::path& p) {
         // The table name matches but the columns do not, so the 'level' row must not turn up as a
         // value.
         runSql(p, "CREATE TABLE prefs(k TEXT, v TEXT); INSERT INTO prefs VALUES('level','3');");
       }},
      {"damaged pages",
       [](const fs::path& p) {
         // Small pages and 300 rows spread the table and its key index over several pages, giving
         // the next step plenty to damage beyond the first page.
         runSql(p,
                "PRAGMA page_size=1024; CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, "
                "sval TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<300) "
                "INSERT INTO prefs SELECT 'level' || i, 0, i, NULL FROM n;");
         std::string bytes = readBytes(p);
         // Starts 8 bytes into the second 1024-byte page and hits every seventh byte: 1032, 1039,
         // 1046 and so on. The first page, with the file header and schema, stays intact, so the
         // damage lies in the pages after it.
         for (std::size_t i = 1024 + 8; i < bytes.size(); i += 7) bytes[i] = '\xee';
         writeBytes(p, bytes);
       }},
  };
  for (const CorruptCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.make(file());
    const std::string original = readBytes(file());
    // Recorded before open(), which may create a log of its own. Only the garbage case plants one,
    // and it must move along with its database.
    const bool hadWal = fs::exists(fs::path(file()) += "-wal");
    // Drops the errors of the previous case, so that anyError() below speaks for this one.
    Log::take();

    PlayerPrefs::open(dir_);
    ASSERT_TRUE(PlayerPrefs::isOpen());
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    // 'level' comes from the table with other columns and 'level1' from the damaged pages; neither
    // may leak into the fresh store.
    EXPECT_FALSE(PlayerPrefs::HasKey("level1"));

    const std::vector<fs::path> moved = movedAside();
    ASSERT_FALSE(moved.empty());
    // Compared inside EXPECT_TRUE so that a failure prints the message and not thousands of binary
    // bytes.
    EXPECT_TRUE(readBytes(moved.front()) == original) << "moved file was altered";
    if (hadWal) {
      EXPECT_EQ(readBytes(fs::path(moved.front()) += "-wal"), "junk wal");
    }
    EXPECT_TRUE(anyError());
    EXPECT_TRUE(Log::contains(moved.front().string())) << "the error says where the file went";

    // Shows that the replacement file really stores values and is itself accepted on the next
    // open.
    PlayerPrefs::SetInt("fresh", 5);
    reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 5);
    PlayerPrefs::close();
  }
}

// A file that goes bad again within the same second must not land on the copy kept from the first time.
TEST_F(PlayerPrefsTest, ACorruptFileNeverReplacesOneMovedAsideBefore) {
  fs::create_directories(dir_);
  // Earlier copies under every name the clock could give this second, each with its write-ahead log.
  const long long now = static_cast<long long>(std::time(nullptr));
  std::vector<fs::path> earlier;
  // Eight names, from two seconds back to five ahead, so the clock may tick between here and
  // open() and still hit a taken name.
  for (long long t = now - 2; t <= now + 5; ++t) {
    fs::path p = file();
    p += ".corrupt-" + std::to_string(t);
    writeBytes(p, "earlier copy " + std::to_string(t));
    writeBytes(fs::path(p) += "-wal", "earlier wal " + std::to_string(t));
    earlier.push_back(p);
  }
  const std::string bad = std::string(4096, '\x5a') + "bad again";
  writeBytes(file(), bad);
  writeBytes(fs::path(file()) += "-wal", "bad wal");

  PlayerPrefs::open(dir_);
  ASSERT_TRUE(PlayerPrefs::isOpen());
  for (const fs::path& p : earlier) {
    SCOPED_TRACE(p.filename().string());
    // The digits after the last dash are the number that went into the contents, so each earlier
    // copy can be checked against its own text.
    const std::string t = p.filename().string().substr(p.filename().string().rfind('-') + 1);
    EXPECT_EQ(readBytes(p), "earlier copy " + t);
    EXPECT_EQ(readBytes(fs::path(p) += "-wal"), "earlier wal " + t);
  }
  std::vector<fs::path> fresh;
  // Whatever is neither an earlier copy nor a side file must be the newly moved database, and
  // there has to be exactly one.
  for (const fs::path& p : movedAside())
    if (std::find(earlier.begin(), earlier.end(), p) == earlier.end() && !p.string().ends_with("-wal") &&
        !p.string().ends_with("-shm"))
      fresh.push_back(p);
  ASSERT_EQ(fresh.size(), 1u) << ::testing::PrintToString(fresh);
  EXPECT_EQ(readBytes(fresh.front()), bad);
  EXPECT_EQ(readBytes(fs::path(fresh.front()) += "-wal"), "bad wal");
  EXPECT_TRUE(Log::contains(fresh.front().string())) << "the error says where the file went";
}

TEST_F(PlayerPrefsTest, UnusableDataDirFallsBackToMemory) {
  fs::create_directories(dir_);
  const fs::path blocker = dir_ / "blocker";
  writeBytes(blocker, "a file where a directory should be");
  struct Case {
    std::string name;
    fs::path dataDir;
  };
  // In the first case the directory cannot be created because its parent is a regular file; in the
  // second the path itself is one.
  const std::vector<Case> cases = {{"parent is a file", blocker / "data"}, {"dir is a file", blocker}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log::take();
    EXPECT_NO_THROW(PlayerPrefs::open(c.dataDir));
    EXPECT_FALSE(PlayerPrefs::isOpen());
    EXPECT_TRUE(anyError());
    PlayerPrefs::SetInt("still", 8);
    EXPECT_EQ(PlayerPrefs::GetInt("still"), 8);
    // Without an open store Save() must neither throw nor touch the blocking file, whose contents
    // are compared next.
    PlayerPrefs::Save();
    EXPECT_EQ(readBytes(blocker), "a file where a directory should be");
  }
}

TEST_F(PlayerPrefsTest, DirectoryWhereTheFileShouldBeFallsBackToMemory) {
  // Creates a directory under the database's own name, so the data directory is fine but the file
  // cannot be opened.
  fs::create_directories(file());
  PlayerPrefs::open(dir_);
  EXPECT_FALSE(PlayerPrefs::isOpen());
  EXPECT_TRUE(anyError());
  EXPECT_TRUE(fs::is_directory(file())) << "not something to move aside as corrupt";
  PlayerPrefs::SetString("k", "v");
  EXPECT_EQ(PlayerPrefs::GetString("k"), "v");
}

// Makes a folder and what it holds unwritable for the rest of a test. Root ignores permission bits,
// so as root the immutable attribute stands in; where neither works the test is skipped.
class Unwritable {
 public:
  // Check ok() before relying on the lock. The first failure stops further locking, yet the
  // destructor still unlocks every collected path, so a partial lock is undone too. Entries are
  // gathered one level deep, and files created later are not covered.
  explicit Unwritable(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir)) paths_.push_back(e.path());
    paths_.push_back(dir);  // last, so its entries can still be changed before it is locked
    for (const fs::path& p : paths_) ok_ = ok_ && lock(p, true);
  }
  ~Unwritable() {
    // Goes in reverse, so the folder is unlocked before its entries.
    for (auto it = paths_.rbegin(); it != paths_.rend(); ++it) lock(*it, false);
  }
  bool ok() const { return ok_; }

 private:
  // Returns whether the change took hold. Other users get permission bits, root gets the inode
  // flag.
  static bool lock(const fs::path& p, bool on) {
    if (::geteuid() != 0) {
      std::error_code ec;
      const bool dir = fs::is_directory(p, ec);
      // A directory keeps its execute bits in 0555, or the files in it could no longer be reached.
      // Unlocking sets 0755 or 0644 rather than restoring earlier modes.
      fs::permissions(p, on ? (dir ? fs::perms(0555) : fs::perms(0444)) : (dir ? fs::perms(0755) : fs::perms(0644)),
                      ec);
      return !ec;
    }
    // Read access is enough to change inode flags, and an immutable file can still be opened this
    // way when it is time to unlock it.
    const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    // The current flags are read first so that only the immutable bit changes. If the read fails,
    // nothing is written back.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
  }
  std::vector<fs::path> paths_;
  bool ok_ = true;
};

// Files may grow by at most `bytes` while it lives: a full disk, for root as well.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // Exceeding the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with EFBIG, which the store sees as an ordinary error.
    old_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lim = old_;
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without privileges.
    lim.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_signal_);
  }

 private:
  rlimit old_{};
  void (*old_signal_)(int) = nullptr;
};

// Maps file names to contents, so comparing two snapshots reveals added, removed and changed files
// alike. Subdirectories are not entered.
std::map<fs::path, std::string> snapshot(const fs::path& dir) {
  std::map<fs::path, std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out[e.path().filename()] = readBytes(e.path());
  return out;
}

// The player keeps seeing their progress when the file cannot be written, is told once, and the
// file is exactly as it was afterwards.
TEST_F(PlayerPrefsTest, UnwritableStoreStillShowsProgress) {
  enum class Block { Folder, Disk };
  struct Case {
    const char* name;
    Block block;
    bool killedWriter;  // the last run died with its WAL unmerged
    // Looked at only when killedWriter is set, since a clean close leaves no log to index.
    bool dropIndex;     // and its shared-memory index is gone
    // SQLite needs room for a shared-memory index to read a WAL, so on a full disk a killed run's
    // last writes show only once there is space again; they are never lost.
    bool seenAtOnce = true;
  };
  const Case cases[] = {
      {"read-only folder", Block::Folder, false, false},
      {"read-only folder, WAL of a killed run", Block::Folder, true, false},
      {"read-only folder, WAL without its index", Block::Folder, true, true},
      {"full disk at start", Block::Disk, false, false},
      {"full disk at start, WAL of a killed run", Block::Disk, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::close();
    PlayerPrefs::DeleteAll();
    fs::remove_all(dir_);
    if (c.killedWriter) {
      const pid_t child = ::fork();
      ASSERT_NE(child, -1);
      if (child == 0) {
        // The child's memory is its own, so the parent can learn the sample values only from the
        // files left behind.
        PlayerPrefs::open(dir_);
        setSample();
        std::raise(SIGKILL);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      if (c.dropIndex) fs::remove(fs::path(file()) += "-shm");
    } else {
      PlayerPrefs::open(dir_);
      setSample();
      PlayerPrefs::close();
    }
    // Empties memory after the store is closed, so expectSample() below can pass only on values
    // read from the file.
    PlayerPrefs::DeleteAll();
    const auto before = snapshot(dir_);
    Log::take();
    {
      // Holding both in optionals lets each case build just one. The end of this block lifts the
      // block, which must happen before reopen() tries to write.
      std::optional<Unwritable> folder;
      std::optional<FileSizeLimit> disk;
      if (c.block == Block::Folder) {
        folder.emplace(dir_);
        // Skipping returns from the whole test, not just this case. The destructor still unlocks
        // the folder, so TearDown can delete it.
        if (!folder->ok()) GTEST_SKIP() << "cannot make a folder read-only here";
      } else {
        // A limit of 0 makes any write that adds data to a regular file fail, whatever its size.
        disk.emplace(0);
      }
      PlayerPrefs::open(dir_);
      EXPECT_EQ(PlayerPrefs::status(), PlayerPrefs::Status::ReadOnly);
      EXPECT_TRUE(PlayerPrefs::isReadOnly());
      if (c.seenAtOnce) expectSample();
      PlayerPrefs::SetInt("level", 18);  // the run goes on in memory
      EXPECT_EQ(PlayerPrefs::GetInt("level"), 18);
      PlayerPrefs::Save();
      PlayerPrefs::close();
    }
    std::vector<LogLine> errors;
    for (const LogLine& l : Log::take())
      if (l.level == LogLine::Level::Error) errors.push_back(l);
    // open(), SetInt, Save() and close() all ran against the blocked store, yet together they may
    // log one error only.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("progress is read from it"), std::string::npos) << errors[0].text;
    // Compared for the folder alone: a size limit does not stop files from being created,
    // truncated or removed.
    if (c.block == Block::Folder) {
      EXPECT_EQ(snapshot(dir_), before);
    }
    // Once the file can be written again, nothing it held is lost.
    PlayerPrefs::DeleteAll();
    reopen();
    // The sample has "level" at 17, so this also shows that the 18 set while blocked stayed in
    // memory and did not reach the file.
    expectSample();
    EXPECT_EQ(PlayerPrefs::status(), PlayerPrefs::Status::Saving);
    EXPECT_FALSE(PlayerPrefs::isReadOnly());
  }
}

// A damaged file in a folder that cannot be written is left exactly as found, not moved or replaced.
TEST_F(PlayerPrefsTest, DamagedFileInAReadOnlyFolderIsLeftAlone) {
  fs::create_directories(dir_);
  // 4096 equal bytes carry no SQLite header, which in a writable folder would get the file moved
  // aside.
  writeBytes(file(), std::string(4096, '\x5a'));
  const auto before = snapshot(dir_);
  {
    Unwritable folder(dir_);
    if (!folder.ok()) GTEST_SKIP() << "cannot make a folder read-only here";
    PlayerPrefs::open(dir_);
    EXPECT_TRUE(PlayerPrefs::isReadOnly());
    PlayerPrefs::SetInt("k", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
    PlayerPrefs::close();
  }
  EXPECT_EQ(snapshot(dir_), before);
  EXPECT_TRUE(anyError());
}

// The disk fills up during play: writes go on in memory, the failure is told once, and what was set
// meanwhile reaches the file once a write succeeds again.
// Files that pass the page check at open but whose key index does not match the table: one refuses writes
// as damaged, the other maps "fuzz" to the row of another key, where its write would land and be lost.
// Both are set aside at open, and everything read from them, with every change after, is kept.
TEST_F(PlayerPrefsTest, AFileWithADamagedKeyIndexIsReplacedWithNothingLost) {
  // The databases set aside, without the logs that go with them.
  auto movedFiles = [&] {
    std::vector<fs::path> out;
    for (const fs::path& p : movedAside())
      if (!p.string().ends_with("-wal") && !p.string().ends_with("-shm")) out.push_back(p);
    return out;
  };
  for (const char* name : {"refuses-writes.bin", "refuses-writes-unknown-kind.bin"}) {
    SCOPED_TRACE(name);
    PlayerPrefs::close();
    PlayerPrefs::DeleteAll();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path fixture = fs::path(__FILE__).parent_path() / "../../fuzz/regressions/Store" / name;
    const std::string original = readBytes(fixture);
    ASSERT_FALSE(original.empty()) << fixture;
    writeBytes(file(), original);
    Log::take();
    PlayerPrefs::open(dir_);
    ASSERT_TRUE(PlayerPrefs::isOpen());
    const std::vector<fs::path> moved = movedFiles();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(anyError());
    EXPECT_TRUE(Log::contains(moved.front().string())) << "the error says where the file went";
    EXPECT_EQ(PlayerPrefs::GetInt("fuzzlPassed1"), 12);
    // The file's other row, as the store made of it at open (its kind is one no build wrote).
    const bool hadOther = PlayerPrefs::HasKey("leve");
    const PlayerPrefs::Kind otherKind = PlayerPrefs::kindOf("leve");
    const std::string otherText = PlayerPrefs::GetString("leve", "-");

    // Nothing read from the damaged file is written again: it must reach the fresh file by itself.
    PlayerPrefs::SetInt("fuzz", 7);
    PlayerPrefs::SetInt("level", 3);
    EXPECT_EQ(PlayerPrefs::status(), PlayerPrefs::Status::Saving);

    reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("fuzzlPassed1", -1), 12) << "a value of the damaged file was lost";
    EXPECT_EQ(PlayerPrefs::HasKey("leve"), hadOther);
    EXPECT_EQ(PlayerPrefs::kindOf("leve"), otherKind);
    EXPECT_EQ(PlayerPrefs::GetString("leve", "-"), otherText);
    EXPECT_EQ(PlayerPrefs::GetInt("fuzz"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    EXPECT_EQ(movedFiles().size(), 1u) << "the new file passes the check";
    EXPECT_EQ(PlayerPrefs::status(), PlayerPrefs::Status::Saving);

    // A key of the old file written again keeps its new value.
    PlayerPrefs::DeleteKey("fuzzlPassed1");
    PlayerPrefs::SetInt("fuzzlPassed1", 13);
    reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("fuzzlPassed1"), 13);
  }
}

TEST_F(PlayerPrefsTest, DiskFullInMidRunLosesNothing) {
  PlayerPrefs::open(dir_);
  ASSERT_TRUE(PlayerPrefs::isOpen());
  setSample();
  Log::take();
  const std::string bulk(256 * 1024, 'x');
  {
    std::uintmax_t largest = 0;
    // The cap is the size of the largest file now present. Writes within existing sizes still
    // succeed, and the failure comes once a file has to grow past it.
    for (const auto& e : fs::directory_iterator(dir_)) largest = std::max(largest, fs::file_size(e.path()));
    FileSizeLimit disk(largest);
    // Up to eight strings of 256 KiB, 2 MiB in all, stopping at the first failure so the test need
    // not know how much room the files had left.
    for (int i = 0; i < 8 && PlayerPrefs::status() != PlayerPrefs::Status::WriteFailing; ++i)
      PlayerPrefs::SetString("bulk" + std::to_string(i), bulk);
    EXPECT_EQ(PlayerPrefs::status(), PlayerPrefs::Status::WriteFailing);
    EXPECT_TRUE(PlayerPrefs::isReadOnly());
    PlayerPrefs::SetInt("level", 30);
    PlayerPrefs::SetInt("hints", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 30);
  }
  size_t errors = 0;
  for (const LogLine& l : Log::take()) errors += l.level == LogLine::Level::Error;
  // Several values were set while writes were failing, but the failure is reported a single time.
  EXPECT_EQ(errors, 1u);
  // One successful write must bring along everything set in the meantime, so "level" and "hints"
  // are expected in the file although nobody sets them again.
  PlayerPrefs::SetInt("coins", 5);  // space again
  EXPECT_EQ(PlayerPrefs::status(), PlayerPrefs::Status::Saving);
  reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 30);
  EXPECT_EQ(PlayerPrefs::GetInt("hints"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
  EXPECT_EQ(PlayerPrefs::GetString("name"), std::string("a\0b \xc3\xa9", 6));
}

// A win writes several keys; a process killed after any one row of them, or before the commit, must
// leave the file with all of them or none of them.
TEST_F(PlayerPrefsTest, KeysSetTogetherSurviveAKillAtEveryRowAllOrNone) {
  const std::vector<std::pair<std::string, int>> win{{"levelPassed0", 91}, {"gravenix_0_90", 1}, {"best_0_90", 12},
                                                     {"stars_0_90", 2}};
  for (size_t killAfter = 1; killAfter <= win.size(); ++killAfter) {
    SCOPED_TRACE("killed after row " + std::to_string(killAfter));
    PlayerPrefs::close();
    PlayerPrefs::DeleteAll();
    fs::remove_all(dir_);
    PlayerPrefs::open(dir_);
    PlayerPrefs::SetInt("levelPassed0", 90);  // an earlier win
    PlayerPrefs::close();
    PlayerPrefs::DeleteAll();

    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      PlayerPrefs::open(dir_);
      if (!PlayerPrefs::isOpen()) ::_exit(3);
      size_t rows = 0;
      // killAfter == size: every row is written and the process dies once they are committed.
      PlayerPrefs::setRowWrittenHookForTests([&](const std::string&) {
        if (++rows == killAfter && killAfter < win.size()) std::raise(SIGKILL);
      });
      PlayerPrefs::SetInts(win);
      std::raise(SIGKILL);
      ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

    reopen();
    const bool all = killAfter == win.size();
    EXPECT_EQ(PlayerPrefs::GetInt("levelPassed0"), all ? 91 : 90);
    for (size_t i = 1; i < win.size(); ++i) EXPECT_EQ(PlayerPrefs::HasKey(win[i].first), all) << win[i].first;
    if (all)
      for (const auto& [key, value] : win) EXPECT_EQ(PlayerPrefs::GetInt(key), value) << key;
  }
}

TEST_F(PlayerPrefsTest, KeysSetTogetherAreReadAtOnceAndKeptInMemoryWithoutAFile) {
  PlayerPrefs::close();
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInts({{"a", 1}, {"b", 2}});
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
  PlayerPrefs::SetInts({});
  EXPECT_FALSE(anyError());
}

}  // namespace
}  // namespace gx
