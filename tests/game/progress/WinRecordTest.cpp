// Storing a win once per board, what a test play or a level outside the game leaves, and the stars text.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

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

TEST_F(WinRecordTest, AHintedWinPassesTheLevelButEarnsNoBestAndNoStars) {
  WinRecord record;
  at(0, 5);
  // Par 2; the hint took the blocker and the key went out in one move.
  record.store({true, 3, 1, 2, true});
  EXPECT_EQ(PlayerPrefs::GetInt("levelPassed0"), 6) << "the level is passed";
  EXPECT_EQ(PlayerPrefs::GetInt("gravenix_0_5"), 1);
  EXPECT_EQ(BestResult::bestMoves(0, 5), 0) << "a best below par no unassisted play can reach";
  EXPECT_EQ(BestResult::stars(0, 5), 0);
  EXPECT_EQ(record.stars(), 0);
  EXPECT_TRUE(record.hinted());
  EXPECT_EQ(StarsText::note(record.stars(), 2, record.hinted()),
            "Solved with a hint: best and stars need a solve without one");
  // Solved again without a hint, the result counts.
  record.store({true, 4, 3, 2, false});
  EXPECT_EQ(BestResult::bestMoves(0, 5), 3);
  EXPECT_EQ(BestResult::stars(0, 5), 2);
  EXPECT_EQ(StarsText::note(record.stars(), 2, record.hinted()), "Par 2: solve in 2 moves for three stars");
  record.store({true, 5, 2, 2, true});
  EXPECT_EQ(BestResult::bestMoves(0, 5), 3) << "a later hinted win leaves the best alone";
  EXPECT_EQ(StarsText::note(3, 2, false), "");
}

// A process killed after each row of a win's write in turn, as a player closing the game at the win.
TEST_F(WinRecordTest, AWinKilledAtAnyRowOfItsWriteLeavesAllOfItsKeysOrNone) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("gx-win-" + std::to_string(::getpid()));
  const char* keys[] = {"levelPassed0", "gravenix_0_90", "best_0_90", "stars_0_90"};
  for (int killAfter = 1; killAfter <= 5; ++killAfter) {
    SCOPED_TRACE("killed after row " + std::to_string(killAfter));
    PlayerPrefs::close();
    PlayerPrefs::DeleteAll();
    std::filesystem::remove_all(dir);
    PlayerPrefs::open(dir);
    PlayerPrefs::SetInt("levelPassed0", 90);
    PlayerPrefs::close();
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      PlayerPrefs::open(dir);
      GameData::resetForTests();
      GameManager::resetForTests();
      GameManager::getInstance().init();
      at(0, 90);
      int rows = 0;
      PlayerPrefs::setRowWrittenHookForTests([&](const std::string&) {
        if (++rows == killAfter) std::raise(SIGKILL);
      });
      WinRecord record;
      record.store({true, 1, 12, 9});
      std::raise(SIGKILL);  // after the whole write
      ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    PlayerPrefs::DeleteAll();
    PlayerPrefs::open(dir);
    const bool all = killAfter > 4;
    EXPECT_EQ(PlayerPrefs::GetInt("levelPassed0"), all ? 91 : 90);
    for (const char* k : keys)
      if (std::string(k) != "levelPassed0") EXPECT_EQ(PlayerPrefs::HasKey(k), all) << k;
  }
  PlayerPrefs::close();
  PlayerPrefs::DeleteAll();
  std::filesystem::remove_all(dir);
}
