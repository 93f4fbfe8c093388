// Storing a win once per board, what a test play or a level outside the game leaves, and the stars text.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/store/PlayerPrefs.h"
#include "game/progress/BestResult.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "game/progress/StarsText.h"
#include "game/progress/WinRecord.h"

using namespace gravenix;
using gx::PlayerPrefs;

namespace {
class WinRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    PlayerPrefs::DeleteAll();
    GameData::resetForTests();
    GameManager::resetForTests();
    GameManager::getInstance().init();
  }
  GameData& gd() { return GameData::getInstance(); }
  void at(int difficulty, int level) {
    GameData::difficulty = difficulty;
    gd().cLevel = level;
  }
};
}  // namespace

TEST_F(WinRecordTest, OneBoardOneStoredWin) {
  WinRecord record;
  at(1, 4);
  record.store({true, 7, 9, 6});
  EXPECT_EQ(PlayerPrefs::GetInt("levelPassed1"), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("gravenix_1_4"), 1);
  EXPECT_EQ(BestResult::bestMoves(1, 4), 9);
  EXPECT_EQ(record.stars(), 2);
  // The exit slide reports the same board again: nothing changes, however the moves read now.
  record.store({true, 7, 30, 6});
  EXPECT_EQ(record.stars(), 2);
  EXPECT_EQ(BestResult::bestMoves(1, 4), 9);
  // The same level on a new board is a new win; a better one is kept.
  record.store({true, 8, 6, 6});
  EXPECT_EQ(record.stars(), 3);
  EXPECT_EQ(BestResult::bestMoves(1, 4), 6);
  EXPECT_EQ(gd().bestScore, 1);
  EXPECT_EQ(WinRecord::countSolved(), 1);
}

TEST_F(WinRecordTest, ATestPlayOrALevelOutsideTheGameStoresNothingButEarnsItsStars) {
  struct Row {
    const char* what;
    bool testing;
    int difficulty, level;
  };
  for (const Row& r : {Row{"the editor's test play", true, 0, 3}, Row{"a difficulty past the last", false, 5, 0},
                       Row{"a level past the last", false, 2, 50}, Row{"a level before the first", false, 0, -1}}) {
    SCOPED_TRACE(r.what);
    SetUp();
    gd().isTesting = r.testing;
    at(r.difficulty, r.level);
    WinRecord record;
    record.store({true, 1, 4, 4});
    EXPECT_EQ(record.stars(), 3);
    EXPECT_FALSE(record.completedDifficulty());
    EXPECT_EQ(gd().bestScore, 0);
    EXPECT_EQ(gd().levelPass[0], 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(BestResult::movesKey(r.difficulty, r.level)));
  }
}

TEST_F(WinRecordTest, TheLastUnsolvedLevelCompletesItsDifficultyOnce) {
  auto& states = gd().levelStates[3];
  for (size_t i = 0; i < states.size(); ++i) states[i] = i == 17 ? 0 : 1;
  WinRecord record;
  at(3, 17);
  record.store({true, 1, 5, 5});
  EXPECT_TRUE(record.completedDifficulty());
  record.store({true, 2, 5, 5});  // replayed: already complete
  EXPECT_FALSE(record.completedDifficulty());
  EXPECT_EQ(gd().levelPass[3], 18);
}

TEST(StarsTextTest, TheLineNamesParAndTheBestOnlyWhenThereAreAny) {
  gx::Engine::reset();
  PlayerPrefs::DeleteAll();
  GameData::resetForTests();
  GameData::difficulty = 0;
  GameData::getInstance().cLevel = 2;
  struct Row {
    int moves, par;
    bool testing;
    const char* line;
  };
  const Row before[] = {{1, -1, false, "Moves: 1"}, {12, 9, false, "Moves: 12  ·  Par: 9"}, {3, 0, false, "Moves: 3"}};
  for (const Row& r : before) EXPECT_EQ(StarsText::line(r.moves, r.par), r.line);
  BestResult::record(0, 2, 10, 9);
  const Row after[] = {{12, 9, false, "Moves: 12  ·  Par: 9  ·  Best: 10"}, {12, 9, true, "Moves: 12  ·  Par: 9"}};
  for (const Row& r : after) {
    GameData::getInstance().isTesting = r.testing;
    EXPECT_EQ(StarsText::line(r.moves, r.par), r.line);
  }
  // Earned stars shine; the others stay in place, greyed.
  EXPECT_EQ(StarsText::tint(1, 2), (gx::Color{1, 1, 1, 1}));
  EXPECT_LT(StarsText::tint(2, 2).a, 1.f);
  EXPECT_LT(StarsText::tint(0, 0).r, 1.f);
}
