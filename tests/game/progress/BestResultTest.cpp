// Stars from moves against par, and the best result kept per level under its own keys.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/store/PlayerPrefs.h"
#include "game/progress/BestResult.h"
#include "game/progress/GameData.h"

using namespace gravenix;
using gx::PlayerPrefs;

namespace {
class BestResultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    PlayerPrefs::DeleteAll();
    GameData::resetForTests();
  }
};
}  // namespace

TEST_F(BestResultTest, StarThresholds) {
  struct Case {
    int moves, par, stars;
  };
  const Case cases[] = {
      {3, 3, 3},                            // at par
      {2, 3, 3},                            // below par (cannot happen with a true par, but is no worse)
      {4, 3, 2},   {5, 3, 2},   {6, 3, 1},  // par 3: two extra moves still earn two stars
      {1, 1, 3},   {3, 1, 2},   {4, 1, 1},  {10, 10, 3}, {15, 10, 2}, {16, 10, 1},  // par 10: half again
      {30, 20, 2}, {31, 20, 1}, {7, -1, 3}, {7, 0, 3},  // no par known: any win is a full win
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("moves " + std::to_string(c.moves) + " par " + std::to_string(c.par));
    EXPECT_EQ(BestResult::starsFor(c.moves, c.par), c.stars);
  }
}

TEST_F(BestResultTest, TheBestIsKeptAndAWorseWinLeavesIt) {
  struct Step {
    int moves;
    bool improves;
    int best, stars;
  };
  const Step steps[] = {
      {8, true, 8, 1},                      // first win, par 4: 8 > 4 + 2
      {6, true, 6, 2},   {9, false, 6, 2},  // worse: kept
      {4, true, 4, 3},   {4, false, 4, 3},  // equal: nothing to write
      {12, false, 4, 3},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE("win in " + std::to_string(s.moves));
    EXPECT_EQ(BestResult::record(1, 7, s.moves, 4), s.improves);
    EXPECT_EQ(BestResult::bestMoves(1, 7), s.best);
    EXPECT_EQ(BestResult::stars(1, 7), s.stars);
    EXPECT_EQ(PlayerPrefs::GetInt("best_1_7"), s.best);
    EXPECT_EQ(PlayerPrefs::GetInt("stars_1_7"), s.stars);
  }
  // The solved flag of the same level is not this class's key and is left alone.
  EXPECT_FALSE(PlayerPrefs::HasKey("gravenix_1_7"));
  EXPECT_EQ(BestResult::stars(1, 8), 0);
}

TEST_F(BestResultTest, UnusableStoredValuesAndLevelsReadAsNone) {
  PlayerPrefs::SetInt("stars_0_3", 9);
  PlayerPrefs::SetInt("best_0_3", -4);
  PlayerPrefs::SetInt("stars_0_4", -1);
  EXPECT_EQ(BestResult::stars(0, 3), 0);
  EXPECT_EQ(BestResult::bestMoves(0, 3), 0);
  EXPECT_EQ(BestResult::stars(0, 4), 0);
  EXPECT_EQ(BestResult::stars(7, 0), 0);   // no such difficulty
  EXPECT_EQ(BestResult::stars(1, 50), 0);  // past the last level
  EXPECT_FALSE(BestResult::record(1, 50, 3, 3));
  EXPECT_FALSE(PlayerPrefs::HasKey("best_1_50"));
  // A corrupt entry is overwritten by the next real win.
  EXPECT_TRUE(BestResult::record(0, 3, 5, 5));
  EXPECT_EQ(BestResult::stars(0, 3), 3);
  EXPECT_EQ(BestResult::bestMoves(0, 3), 5);
}
