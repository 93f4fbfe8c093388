// The shared record: its level counts against the shipped files, its per-level play flags and the game's language.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "game/progress/GameData.h"

using namespace gravenix;

namespace {
class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    GameData::resetForTests();
  }
};
}  // namespace

// The level counts decide which lines the builder may pick and how many levels the chooser and the solved
// total cover: they must match the level files that ship, one level a line.
TEST_F(GameDataTest, TotalLevelMatchesTheShippedLevelFiles) {
  gx::Resources::clearCache();
  for (int d = 0; d < GameData::difficultyCount(); ++d) {
    SCOPED_TRACE("difficulty " + std::to_string(d));
    auto file = gx::Resources::loadText("gravenix/" + std::to_string(d));
    ASSERT_TRUE(file);
    std::istringstream lines(file->text);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
      if (line.empty()) continue;
      ++count;
      EXPECT_EQ(line.front(), '{') << "line " << count << " is not a level";
    }
    EXPECT_EQ(count, GameData::totalLevel[static_cast<size_t>(d)]);
  }
  EXPECT_FALSE(gx::Resources::loadText("gravenix/" + std::to_string(GameData::difficultyCount())))
      << "a level file beyond the difficulties the game knows";
}

TEST_F(GameDataTest, ResetDataClearsOnlyThePlayFlags) {
  GameData& gd = GameData::getInstance();
  gd.isWin = gd.isOver = gd.isLock = true;
  gd.cLevel = 7;
  gd.resetData();
  EXPECT_FALSE(gd.isWin || gd.isOver || gd.isLock);
  EXPECT_EQ(gd.cLevel, 7);
}

TEST_F(GameDataTest, TheGameAlwaysUsesItsFirstLanguage) { EXPECT_EQ(GameData::getInstance().GetSystemLaguage(), 0); }

TEST_F(GameDataTest, ResetForTestsKeepsTheSameRecord) {
  GameData& gd = GameData::getInstance();
  gd.cLevel = 9;
  GameData::difficulty = 3;
  GameData::resetForTests();
  EXPECT_EQ(&gd, &GameData::getInstance());
  EXPECT_EQ(gd.cLevel, 0);
  EXPECT_EQ(GameData::difficulty, 0);
}
