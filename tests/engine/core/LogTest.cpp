// Tests for gx::Log: echo format and stream, quiet mode, capture and its bound.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace gx {
namespace {

// The log and its echo flag are static and shared by the whole process. The fixture saves the
// flag, empties the record before and after each test, and puts the flag back, so neither lines
// nor quiet mode leak into the next test.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wasEchoing_ = Log::echo();
    Log::take();
  }
  void TearDown() override {
    Log::setEcho(wasEchoing_);
    Log::take();
  }

 private:
  bool wasEchoing_ = true;
};

// Keeps the complete echoed line; the text to write is cut from it, so the two can't drift apart.
struct LevelCase {
  std::function<void(std::string)> write;
  LogLine::Level level;
  std::string echoed;
};

TEST_F(LogTest, EachLevelEchoesTaggedLineToStderrOnlyAndIsRecorded) {
  const std::vector<LevelCase> cases = {
      {Log::info, LogLine::Level::Info, "[I] hello info\n"},
      {Log::warning, LogLine::Level::Warning, "[W] hello warning\n"},
      {Log::error, LogLine::Level::Error, "[E] hello error\n"},
  };
  Log::setEcho(true);
  for (const LevelCase& c : cases) {
    // Drops the four characters of the tag and the final newline: "[I] hello info\n" has 15
    // characters, and 10 taken from offset 4 give "hello info".
    const std::string text = c.echoed.substr(4, c.echoed.size() - 5);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    c.write(text);
    // Both captures end before the first expectation, because a failure message printed during a
    // capture would be swallowed by it.
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(err, c.echoed);
    EXPECT_EQ(out, "") << "stdout belongs to the driver protocol";
    // Taking the lines also empties the record, so the next case again expects exactly one line.
    EXPECT_EQ(Log::take(), (std::vector<LogLine>{{c.level, text}}));
  }
}

TEST_F(LogTest, QuietModeStillRecords) {
  Log::setEcho(false);
  ::testing::internal::CaptureStderr();
  Log::warning("silent");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(Log::contains("silent"));
}

TEST_F(LogTest, TakeReturnsLinesInOrderAndClears) {
  Log::setEcho(false);
  Log::info("one");
  Log::error("two");
  const std::vector<LogLine> expected = {{LogLine::Level::Info, "one"}, {LogLine::Level::Error, "two"}};
  // Reading with lines() leaves the record as it is, which is why take() returns the same two
  // lines straight after.
  EXPECT_EQ(Log::lines(), expected);
  EXPECT_EQ(Log::take(), expected);
  EXPECT_TRUE(Log::lines().empty());
  EXPECT_FALSE(Log::contains("one"));
}

TEST_F(LogTest, ContainsMatchesFragments) {
  Log::setEcho(false);
  Log::info("store moved to /tmp/x.corrupt-1");
  EXPECT_TRUE(Log::contains("moved to"));
  // An empty fragment is found in the recorded line, as it is in every string.
  EXPECT_TRUE(Log::contains(""));
  EXPECT_FALSE(Log::contains("moved from"));
}

TEST_F(LogTest, KeepsOnlyTheNewestLines) {
  Log::setEcho(false);
  const std::size_t extra = 5;
  for (std::size_t i = 0; i < Log::maxLines + extra; ++i) Log::info("line " + std::to_string(i));
  const std::vector<LogLine> kept = Log::lines();
  ASSERT_EQ(kept.size(), Log::maxLines);
  EXPECT_EQ(kept.front().text, "line " + std::to_string(extra));
  EXPECT_EQ(kept.back().text, "line " + std::to_string(Log::maxLines + extra - 1));
}

TEST_F(LogTest, LinesFromSeveralThreadsArriveWhole) {
  Log::setEcho(false);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The thread number is captured by value; a reference would follow the loop variable while the
    // threads are running.
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) Log::info("t" + std::to_string(t) + "-" + std::to_string(i));
    });
  }
  // Every writer must be finished before the record is searched, and a std::thread destroyed while
  // still joinable ends the program.
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < 4; ++t) {
    EXPECT_TRUE(Log::contains("t" + std::to_string(t) + "-199"));
    // The four threads write 800 lines in all, so finding each thread's first line also needs
    // maxLines to be large enough to keep them.
    EXPECT_TRUE(Log::contains("t" + std::to_string(t) + "-0"));
  }
}

}  // namespace
}  // namespace gx
