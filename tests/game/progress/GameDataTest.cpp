// The shared record's start values, its per-level play flags and the game's language.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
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

TEST_F(GameDataTest, StartValues) {
  GameData& gd = GameData::getInstance();
  EXPECT_EQ(&gd, &GameData::getInstance());
  EXPECT_EQ(gd.cLevel, 0);
  EXPECT_EQ(GameData::difficulty, 0);
  EXPECT_EQ(gd.tipRemain, 0);
  EXPECT_EQ(gd.blockSizex, 6);
  EXPECT_EQ(gd.blockSizey, 6);
  EXPECT_TRUE(gd.levelStates.empty());
  EXPECT_TRUE(gd.levelPass.empty());
  EXPECT_TRUE(gd.testData.is_null());
  EXPECT_FALSE(gd.isTesting || gd.isWin || gd.isOver || gd.isLock || GameData::isAds);
  EXPECT_EQ(GameData::totalLevel, (std::array<int, 5>{250, 50, 50, 50, 50}));
}

TEST_F(GameDataTest, ResetDataClearsOnlyThePlayFlags) {
  GameData& gd = GameData::getInstance();
  gd.isWin = gd.isOver = gd.isLock = true;
  gd.cLevel = 7;
  gd.resetData();
  EXPECT_FALSE(gd.isWin || gd.isOver || gd.isLock);
  EXPECT_EQ(gd.cLevel, 7);
}

TEST_F(GameDataTest, TheGameAlwaysUsesItsFirstLanguage) {
  EXPECT_EQ(GameData::getInstance().GetSystemLaguage(), 0);
}

TEST_F(GameDataTest, ResetForTestsKeepsTheSameRecord) {
  GameData& gd = GameData::getInstance();
  gd.cLevel = 9;
  GameData::difficulty = 3;
  GameData::resetForTests();
  EXPECT_EQ(&gd, &GameData::getInstance());
  EXPECT_EQ(gd.cLevel, 0);
  EXPECT_EQ(GameData::difficulty, 0);
}
