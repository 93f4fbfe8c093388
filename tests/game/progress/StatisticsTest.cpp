// The statistics card's figures read from a prepared store, and the counters that feed them.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Engine.h"
#include "engine/localize/Localize.h"
#include "engine/platform/Calendar.h"
#include "engine/store/PlayerPrefs.h"
#include "game/progress/BestResult.h"
#include "game/progress/DailyPuzzle.h"
#include "game/progress/GameData.h"
#include "game/progress/Statistics.h"

using namespace gravenix;
using gx::PlayerPrefs;

namespace {
class StatisticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    PlayerPrefs::DeleteAll();
    GameData::resetForTests();
    DailyPuzzle::resetForTests();
    gx::Localize::setCurrentLanguage(gx::Localize::english);
  }
  void TearDown() override { DailyPuzzle::resetForTests(); }
  static void won(int d, int i, int stars) {
    PlayerPrefs::SetInt("gravenix_" + std::to_string(d) + "_" + std::to_string(i), 1);
    if (stars > 0) PlayerPrefs::SetInt(BestResult::starsKey(d, i), stars);
  }
};
}  // namespace

TEST_F(StatisticsTest, APreparedStoreGivesEveryFigure) {
  won(0, 0, 3);
  won(0, 1, 2);
  won(0, 249, 3);
  won(2, 10, 1);
  won(4, 49, 3);
  // Solved before stars were kept: counts as solved, with no stars.
  won(1, 3, 0);
  // Stars without the solved flag (a store edited by hand) are not counted.
  PlayerPrefs::SetInt(BestResult::starsKey(3, 5), 3);
  // A flag other than 1 is not a solve, as in the chooser.
  PlayerPrefs::SetInt("gravenix_3_6", 2);
  PlayerPrefs::SetInt(Statistics::kHintsKey, 4);
  PlayerPrefs::SetInt(Statistics::kMovesKey, 1234);
  PlayerPrefs::SetInt(Statistics::kSecondsKey, 3 * 3600 + 7 * 60 + 5);
  for (const char* d : {"2024-03-01", "2024-03-02", "2024-03-03", "2024-03-04", "2024-03-10"})
    DailyPuzzle::recordWin(*gx::Calendar::parse(d), 28);
  gx::Calendar::setToday(*gx::Calendar::parse("2024-03-10"));

  const Figures f = Statistics::read();
  EXPECT_EQ(f.solved, (std::array<int, 5>{3, 1, 1, 0, 1}));
  EXPECT_EQ(f.stars, (std::array<int, 5>{8, 0, 1, 0, 3}));
  EXPECT_EQ(f.perfect, 3);
  EXPECT_EQ(f.hintsUsed, 4);
  EXPECT_EQ(f.movesMade, 1234);
  EXPECT_EQ(f.longestStreak, 4);
  EXPECT_EQ(Statistics::playTime(f.secondsPlayed), "3 h 07 min");
}

TEST_F(StatisticsTest, AnEmptyOrCorruptStoreGivesZeros) {
  EXPECT_EQ(Statistics::read().movesMade, 0);
  PlayerPrefs::SetInt(Statistics::kMovesKey, -40);
  PlayerPrefs::SetInt(Statistics::kHintsKey, INT_MIN);
  PlayerPrefs::SetString(Statistics::kSecondsKey, "lots");
  const Figures f = Statistics::read();
  EXPECT_EQ(f.movesMade, 0);
  EXPECT_EQ(f.hintsUsed, 0);
  EXPECT_EQ(f.secondsPlayed, 0);
  EXPECT_EQ(f.solved, (std::array<int, 5>{}));
}

TEST_F(StatisticsTest, CountersOnlyGrowAndStopAtTheTop) {
  Statistics::add(Statistics::kMovesKey, 5);
  Statistics::add(Statistics::kMovesKey, 0);
  Statistics::add(Statistics::kMovesKey, -3);
  EXPECT_EQ(PlayerPrefs::GetInt(Statistics::kMovesKey), 5);
  PlayerPrefs::SetInt(Statistics::kMovesKey, -7);
  Statistics::add(Statistics::kMovesKey, 2);
  EXPECT_EQ(PlayerPrefs::GetInt(Statistics::kMovesKey), 2);
  PlayerPrefs::SetInt(Statistics::kMovesKey, INT_MAX - 1);
  Statistics::add(Statistics::kMovesKey, 10);
  EXPECT_EQ(PlayerPrefs::GetInt(Statistics::kMovesKey), INT_MAX);
}

TEST_F(StatisticsTest, PlayTimeReadsInThePlayersLanguage) {
  struct Case {
    int seconds;
    const char* english;
  };
  const Case cases[] = {{0, "0 s"}, {59, "59 s"}, {60, "1 min"}, {3599, "59 min"}, {3600, "1 h 00 min"},
                        {36000 + 540, "10 h 09 min"}, {-5, "0 s"}};
  for (const Case& c : cases) EXPECT_EQ(Statistics::playTime(c.seconds), c.english) << c.seconds;
  gx::Localize::setCurrentLanguage(15);
  EXPECT_EQ(Statistics::playTime(3660), "1 Std. 01 Min.");
  gx::Localize::setCurrentLanguage(gx::Localize::english);
}
