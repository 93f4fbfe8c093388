// Platform services: address checks, the link opener without a shell, the settings file and its defaults, the data
// folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

using namespace gx;

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvVar {
 public:
  // A null value removes the variable for this object's lifetime. The old value is copied into a
  // string because setenv may invalidate the pointer getenv returned.
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  // Stays empty when the variable did not exist, so the destructor can tell that from a variable
  // set to an empty string and unset it again.
  std::optional<std::string> old_;
};

// A file that can't be opened reads as an empty string.
std::string slurp(const std::filesystem::path& f) {
  std::ifstream in(f);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Platform keeps its state in statics, so the fixture resets it before and after each test. Files
// go into a temporary folder named after the process id, which keeps two test runs at the same
// time apart.
class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::reset();
    Platform::setHeadless(true);  // no test may open a browser
    dir_ = std::filesystem::temp_directory_path() / ("gx-platform-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    Log::take();
  }
  void TearDown() override {
    Platform::reset();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path write(const std::string& name, const std::string& text) {
    auto f = dir_ / name;
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before anyone gets its path.
    std::ofstream(f) << text;
    return f;
  }
  // A stand-in opener that records its arguments, one per line after their count.
  void fakeOpener() {
    // $0 is the path the script was started by, so its record lands next to it as xdg-open.out.
    // The quoted "$@" keeps each argument whole. The script uses only shell built-ins because the
    // tests reduce PATH to this folder.
    auto f = write("xdg-open", "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"$0.out\"\n");
    ::chmod(f.c_str(), 0755);
  }
  // The opener runs as its own process, so its file is polled for, up to 500 * 10 ms = 5 seconds.
  // The shell creates the file before echo fills it, hence the extra pause after it appears.
  bool waitFor(const std::filesystem::path& f) {
    for (int i = 0; i < 500 && !std::filesystem::exists(f); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // let the writer finish
    return std::filesystem::exists(f);
  }
  std::filesystem::path dir_;
};

TEST_F(PlatformTest, OnlyHttpHttpsMarketAndMailtoAddressesAreAllowed) {
  struct Case {
    // A std::string rather than a char pointer, because one case has a zero byte inside.
    std::string url;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {"http://example.invalid/", true},
      {"https://example.invalid/path?q=1#top", true},
      {"market://details?id=com.pelmora.gravenix", true},
      {"HTTP://EXAMPLE.INVALID", true},  // schemes are case-insensitive
      {"Market://details?id=x", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.invalid/", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"mailto:someone@example.invalid", true},  // the rate dialog's feedback mail
      {"mailto:someone@example.invalid?subject=a%20b&body=c", true},
      {"mailto:?subject=x", false},
      {"mailto:", false},
      {"mailto:someone@example.invalid?body=a b", false},
      {"", false},
      {"http", false},
      {"http:", false},
      {"http://", false},
      {"https:///etc/passwd", false},
      {"http:example.invalid", false},
      {"market://", false},
      {"market:details?id=x", false},
      {"-http://example.invalid", false},
      {"http://example.invalid/a b", false},
      {" http://example.invalid/", false},
      {"http://example.invalid/\nhttp://other.invalid/", false},
      {"http://example.invalid/\r", false},
      {"http://example.invalid/\t", false},
      {std::string("http://example.invalid/\0x", 25), false},
      {"http://example.invalid/" + std::string(9000, 'a'), false},
  };
  for (const Case& c : cases) EXPECT_EQ(Platform::isAllowedUrl(c.url), c.allowed) << '"' << c.url << '"';
}

TEST_F(PlatformTest, HeadlessOpenRecordsAllowedAddressesAndLogsRefusals) {
  // Headless, an allowed address counts as opened and is recorded, but no process is started.
  EXPECT_TRUE(Platform::OpenURL("https://example.invalid/store"));
  EXPECT_FALSE(Platform::OpenURL("file:///etc/passwd"));
  EXPECT_TRUE(Log::contains("OpenURL refused 'file:///etc/passwd'"));
  EXPECT_FALSE(Platform::OpenURL("javascript:x\nforged log line"));
  // The line break is logged as "?", so a refused address can't start a log line of its own.
  EXPECT_TRUE(Log::contains("'javascript:x?forged log line'"));
  EXPECT_TRUE(Platform::OpenURL("market://details?id=com.pelmora.gravenix"));
  EXPECT_EQ(Platform::openedUrls(),
            (std::vector<std::string>{"https://example.invalid/store", "market://details?id=com.pelmora.gravenix"}));
}

TEST_F(PlatformTest, OpenerGetsTheAddressAsOneArgumentWithoutAShell) {
  fakeOpener();
  EnvVar path("PATH", dir_.c_str());
  // Removed in case the surrounding environment sets it, which would make OpenURL only record.
  EnvVar off("GX_NO_OPEN_URL", nullptr);
  // SetUp turned headless on; the opener is started only with it off.
  Platform::setHeadless(false);
  // Full of shell syntax, namely substitution, backquotes, separators and quotes, yet without
  // spaces or control characters, so isAllowedUrl lets it through.
  const std::string url = "https://example.invalid/?a=$(touch${IFS}pwned)&b=`id`;c|d'e\"f";
  EXPECT_TRUE(Platform::OpenURL(url));
  ASSERT_TRUE(waitFor(dir_ / "xdg-open.out"));
  // A count of 1 followed by the unchanged text shows that nothing split or expanded the address
  // on its way.
  EXPECT_EQ(slurp(dir_ / "xdg-open.out"), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));
}

TEST_F(PlatformTest, NoOpenUrlVariableOnlyRecords) {
  fakeOpener();
  EnvVar path("PATH", dir_.c_str());
  EnvVar off("GX_NO_OPEN_URL", "1");
  Platform::setHeadless(false);
  EXPECT_TRUE(Platform::OpenURL("https://example.invalid/"));
  EXPECT_EQ(Platform::openedUrls(), (std::vector<std::string>{"https://example.invalid/"}));
  // A started opener would write its file a little later, so checking at once would prove nothing.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "xdg-open.out"));
}

TEST_F(PlatformTest, MissingOpenerIsLogged) {
  // This folder is never created, so the search for xdg-open finds nothing. OpenURL has to notice
  // the failed start and return false.
  EnvVar path("PATH", (dir_ / "empty").c_str());
  EnvVar off("GX_NO_OPEN_URL", nullptr);
  Platform::setHeadless(false);
  EXPECT_FALSE(Platform::OpenURL("https://example.invalid/"));
  EXPECT_TRUE(Log::contains("couldn't run xdg-open"));
}

TEST_F(PlatformTest, ShippedSettingsDescribeTheDesktopBuild) {
  EXPECT_EQ(Platform::kind(), Platform::Kind::Other);
  EXPECT_EQ(Platform::packageName(), "com.pelmora.gravenix");
  EXPECT_EQ(Platform::version(), "1.0.0");
  EXPECT_TRUE(Platform::config()["links"].is_object());
  // The shipped package name, version and kind equal the built-in defaults, so the checks above
  // would pass even without the file. The empty log shows that no fallback was used.
  EXPECT_TRUE(Log::take().empty());
}

TEST_F(PlatformTest, SettingsFileIsReadWithDefaultsForWhatIsMissingOrWrong) {
  struct Case {
    const char* what;
    // A missing file and an empty one are separate cases with different messages.
    std::optional<std::string> text;  // nullopt: no file
    std::string package, version;
    Platform::Kind kind;
    const char* log;  // a fragment, or "" for none
  };
  // Each key falls back by itself: the iphone case takes its platform from the file and the rest
  // from the defaults. Platform names match in any letter case, as "Android" here and "android" in
  // a later test show.
  const std::vector<Case> cases = {
      {"complete", R"({"packageName":"com.example.x","version":"2.3.4","platform":"Android","links":{"store":"s"}})",
       "com.example.x", "2.3.4", Platform::Kind::Android, ""},
      {"iphone", R"({"platform":"iphone"})", "com.pelmora.gravenix", "1.0.0", Platform::Kind::IPhone, ""},
      {"missing file", std::nullopt, "com.pelmora.gravenix", "1.0.0", Platform::Kind::Other, "not found"},
      {"corrupt", R"({"packageName": "com.example.x",)", "com.pelmora.gravenix", "1.0.0", Platform::Kind::Other,
       "not a JSON object"},
      {"empty", "", "com.pelmora.gravenix", "1.0.0", Platform::Kind::Other, "not a JSON object"},
      {"array", "[1,2]", "com.pelmora.gravenix", "1.0.0", Platform::Kind::Other, "not a JSON object"},
      {"wrong types", R"({"packageName":7,"version":null,"platform":"other"})", "com.pelmora.gravenix", "1.0.0",
       Platform::Kind::Other, "is not a string"},
      {"unknown platform", R"({"platform":"toaster"})", "com.pelmora.gravenix", "1.0.0", Platform::Kind::Other,
       "unknown platform 'toaster'"},
  };
  for (const Case& c : cases) {
    Platform::reset();
    std::filesystem::path f = dir_ / "absent.json";
    // Nothing ever writes absent.json, so a case without text points at a file that doesn't exist.
    if (c.text) f = write("app.json", *c.text);
    Platform::setConfigFile(f);
    // Emptied after the path is set, while messages are still expected below: the file is read at
    // the first query, not by setConfigFile.
    Log::take();
    EXPECT_EQ(Platform::packageName(), c.package) << c.what;
    EXPECT_EQ(Platform::version(), c.version) << c.what;
    EXPECT_EQ(Platform::kind(), c.kind) << c.what;
    EXPECT_TRUE(Platform::config().is_object()) << c.what;
    if (*c.log)
      EXPECT_TRUE(Log::contains(c.log)) << c.what;
    else
      EXPECT_TRUE(Log::lines().empty()) << c.what;
    Log::take();
    // Asking again must stay silent, because these getters may be called often and a problem
    // should be logged once.
    Platform::packageName();
    Platform::kind();
    EXPECT_TRUE(Log::lines().empty()) << c.what << ": reported again";
  }
}

TEST_F(PlatformTest, OtherSubsystemsReadTheirOwnKeys) {
  Platform::setConfigFile(write("app.json", R"({"links":{"privacy":"https://example.invalid/p"},"ads":{"every":3}})"));
  // The fallbacks passed here, an empty string and 0, differ from the file's values, so a lost key
  // fails the test.
  EXPECT_EQ(Platform::config()["links"].value("privacy", ""), "https://example.invalid/p");
  EXPECT_EQ(Platform::config()["ads"].value("every", 0), 3);
}

TEST_F(PlatformTest, KindSetInCodeWinsUntilReset) {
  Platform::setConfigFile(write("app.json", R"({"platform":"android"})"));
  Platform::setKind(Platform::Kind::IPhone);
  EXPECT_EQ(Platform::kind(), Platform::Kind::IPhone);
  // Reset drops both the kind set in code and the chosen file; if the file stayed, the kind would
  // now be Android.
  Platform::reset();
  EXPECT_EQ(Platform::kind(), Platform::Kind::Other);  // the shipped file again
}

TEST_F(PlatformTest, QuitIsARequestTheLoopReads) {
  EXPECT_FALSE(Platform::quitRequested());
  // Quit only raises a flag and returns. It stays up until reset, so the main loop can end the
  // frame in its own time.
  Platform::Quit();
  EXPECT_TRUE(Platform::quitRequested());
  Platform::reset();
  EXPECT_FALSE(Platform::quitRequested());
}

// Each block restores the environment when its EnvVar objects go out of scope, so the cases don't
// affect one another. An absolute XDG_DATA_HOME wins over HOME; a relative or empty one counts as
// unset.
TEST_F(PlatformTest, DataDirFollowsXdgThenHomeUnlessSet) {
  {
    EnvVar xdg("XDG_DATA_HOME", "/srv/data");
    EnvVar home("HOME", "/home/player");
    EXPECT_EQ(Platform::dataDir(), std::filesystem::path("/srv/data/gravenix"));
  }
  {
    EnvVar xdg("XDG_DATA_HOME", "relative/ignored");
    EnvVar home("HOME", "/home/player");
    EXPECT_EQ(Platform::dataDir(), std::filesystem::path("/home/player/.local/share/gravenix"));
  }
  {
    EnvVar xdg("XDG_DATA_HOME", "");
    EnvVar home("HOME", "/home/player");
    EXPECT_EQ(Platform::dataDir(), std::filesystem::path("/home/player/.local/share/gravenix"));
  }
  {
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    EnvVar home("HOME", nullptr);
    // With neither variable there is still a usable folder name, and the log says why. Only the
    // last part of the path is checked.
    EXPECT_EQ(Platform::dataDir().filename(), "gravenix");
    EXPECT_TRUE(Log::contains("No HOME or XDG_DATA_HOME"));
  }
  // A folder set in code is used exactly as given, with no "gravenix" added.
  Platform::setDataDir(dir_ / "saves");
  EXPECT_EQ(Platform::dataDir(), dir_ / "saves");
  // An empty path clears the override and brings the environment lookup back.
  Platform::setDataDir({});
  EXPECT_EQ(Platform::dataDir().filename(), "gravenix");
}

}  // namespace
