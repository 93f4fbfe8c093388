// The puzzle of the day: the same level for a date, the days solved and the streaks they make.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Calendar.h"
#include "engine/store/PlayerPrefs.h"
#include "game/board/Board.h"
#include "game/progress/DailyPuzzle.h"
#include "game/progress/GameData.h"
#include "game/puzzle/Solver.h"

using namespace gravenix;
using gx::PlayerPrefs;

namespace {
bool logged(const std::string& part) {
  for (const gx::LogLine& l : gx::Log::take())
    if (l.level == gx::LogLine::Level::Error && l.text.find(part) != std::string::npos) return true;
  return false;
}

class DailyPuzzleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    gx::Resources::clearCache();
    PlayerPrefs::DeleteAll();
    GameData::resetForTests();
    DailyPuzzle::resetForTests();
    gx::Log::take();
  }
  void TearDown() override {
    DailyPuzzle::resetForTests();
    gx::Resources::clearCache();
  }
  static int day(const char* date) { return *gx::Calendar::parse(date); }
  // Marks the dates solved, in the order given, as wins would.
  static void solve(std::initializer_list<const char*> dates) {
    for (const char* d : dates) DailyPuzzle::recordWin(day(d), 25);
  }
};
}  // namespace

TEST_F(DailyPuzzleTest, EachDateHasOneLineAndTheSetWraps) {
  struct Case {
    const char* date;
    int count, index;
  };
  const Case cases[] = {
      {"2024-01-01", 364, 0},   {"2024-01-02", 364, 1},  {"2024-12-29", 364, 363}, {"2024-12-30", 364, 0},
      {"2023-12-31", 364, 363}, {"2020-01-01", 7, 2},    {"2024-01-05", 1, 0},     {"2024-01-05", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " of " + std::to_string(c.count));
    EXPECT_EQ(DailyPuzzle::indexFor(day(c.date), c.count), c.index);
  }
}

TEST_F(DailyPuzzleTest, TheShippedSetGivesEveryDateTheSamePlayableMediumHardLevel) {
  // That no day repeats a shipped level's cluster is gravenix-levels check-daily's to prove, in CI.
  std::set<std::string> seen;
  for (int i = 0; i < 364; i += 13) {
    const int date = DailyPuzzle::kEpoch + i;
    gx::Json a = DailyPuzzle::levelFor(date);
    ASSERT_FALSE(a.is_null()) << i;
    // Asked again, and a full cycle later, the date plays the very same level.
    EXPECT_EQ(a.dump(), DailyPuzzle::levelFor(date).dump());
    EXPECT_EQ(a.dump(), DailyPuzzle::levelFor(date + 364).dump());
    EXPECT_TRUE(seen.insert(a.dump()).second) << "day " << i << " repeats an earlier day";
    LevelCheck c = Board::checkNode(a);
    ASSERT_TRUE(c.ok()) << c.error;
    const int par = puzzle::Solver::optimalMoves(*c.level);
    EXPECT_GE(par, 20);
    EXPECT_LE(par, 35);
  }
}

TEST_F(DailyPuzzleTest, AMissingOrBrokenSetGivesNoLevelAndALogLine) {
  gx::Resources::addText(DailyPuzzle::kResource, "");
  EXPECT_TRUE(DailyPuzzle::levelFor(day("2024-05-01")).is_null());
  EXPECT_TRUE(logged("empty"));
  gx::Resources::addText(DailyPuzzle::kResource, "{not json\n");
  EXPECT_TRUE(DailyPuzzle::levelFor(day("2024-05-01")).is_null());
  EXPECT_TRUE(logged("not a JSON object"));
}

TEST_F(DailyPuzzleTest, StreaksCountDaysInARowAndTodayUnsolvedDoesNotBreakOne) {
  struct Case {
    const char* name;
    std::vector<const char*> solved;
    const char* today;
    int streak, longest;
  };
  const Case cases[] = {
      {"nothing solved", {}, "2024-05-10", 0, 0},
      {"today only", {"2024-05-10"}, "2024-05-10", 1, 1},
      {"up to yesterday, today still open", {"2024-05-08", "2024-05-09"}, "2024-05-10", 2, 2},
      {"a missed day ends it", {"2024-05-07", "2024-05-08"}, "2024-05-10", 0, 2},
      {"gap in the middle", {"2024-05-01", "2024-05-02", "2024-05-03", "2024-05-05", "2024-05-06"}, "2024-05-06", 2, 3},
      {"across a month end", {"2024-04-29", "2024-04-30", "2024-05-01"}, "2024-05-01", 3, 3},
      {"a past day filled in joins two runs", {"2024-05-01", "2024-05-03", "2024-05-02"}, "2024-05-03", 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    for (const char* d : c.solved) DailyPuzzle::recordWin(day(d), 30);
    gx::Calendar::setToday(day(c.today));
    EXPECT_EQ(DailyPuzzle::streak(day(c.today)), c.streak);
    EXPECT_EQ(DailyPuzzle::longestStreak(), c.longest);
  }
}

TEST_F(DailyPuzzleTest, TheFewestMovesAreKeptAndTheLongestStreakOutlivesTheCalendar) {
  DailyPuzzle::recordWin(day("2024-05-01"), 30);
  DailyPuzzle::recordWin(day("2024-05-01"), 34);
  EXPECT_EQ(DailyPuzzle::solvedMoves(day("2024-05-01")), 30);
  DailyPuzzle::recordWin(day("2024-05-01"), 24);
  EXPECT_EQ(DailyPuzzle::solvedMoves(day("2024-05-01")), 24);
  solve({"2024-05-02", "2024-05-03"});
  // Months later the old streak is no longer in any calendar, but it is still the longest.
  gx::Calendar::setToday(day("2024-09-01"));
  EXPECT_EQ(DailyPuzzle::streak(day("2024-09-01")), 0);
  EXPECT_EQ(DailyPuzzle::longestStreak(), 3);
  // Corrupt values read as unsolved and as no streak, never as negative figures.
  PlayerPrefs::SetInt(DailyPuzzle::solvedKey(day("2024-09-01")), -5);
  PlayerPrefs::SetInt(DailyPuzzle::kLongestKey, -9);
  EXPECT_EQ(DailyPuzzle::solvedMoves(day("2024-09-01")), 0);
  EXPECT_EQ(DailyPuzzle::longestStreak(), 0);
}

TEST_F(DailyPuzzleTest, AWinAsksTheMenuOnceToShowTheCard) {
  EXPECT_FALSE(DailyPuzzle::takeShowCard());
  solve({"2024-05-01"});
  EXPECT_TRUE(DailyPuzzle::takeShowCard());
  EXPECT_FALSE(DailyPuzzle::takeShowCard());
}
