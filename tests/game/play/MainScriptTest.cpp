// The play controller's win bookkeeping, continue, retry, labels and the back key.
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "tests/game/PlayFixture.h"

using namespace gravenix;
using ::gravenix::testing::kKeyAndThree;
using gx::PlayerPrefs;

namespace {
class MainScriptTest : public ::gravenix::testing::PlayFixture {};

std::string manyLevels(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string(kKeyAndThree) + "\n";
  return s;
}
}  // namespace

TEST_F(MainScriptTest, StartsTheLevelAndShowsItsNumberFromOne) {
  start(manyLevels(1));
  EXPECT_EQ(text("lb_level"), "1");
  ASSERT_TRUE(grid());
  EXPECT_EQ(grid()->childCount(), 5);
  EXPECT_EQ(GameData::getInstance().main.get(), main);
}

TEST_F(MainScriptTest, AWinStoresTheCounterOnlyWhenItMovesForward) {
  start(manyLevels(20), 0, 12);
  GameData& gd = GameData::getInstance();
  gd.levelPass[0] = 12;
  main->gameWin();
  EXPECT_EQ(PlayerPrefs::GetInt("levelPassed0"), 13);
  EXPECT_EQ(PlayerPrefs::GetInt("gravenix_0_12"), 1);
  EXPECT_TRUE(panelWin->activeSelf());
  EXPECT_TRUE(gd.isWin);
  gd.cLevel = 3;
  main->gameWin();
  EXPECT_EQ(PlayerPrefs::GetInt("levelPassed0"), 13);
  EXPECT_EQ(PlayerPrefs::GetInt("gravenix_0_3"), 1);
  EXPECT_EQ(gd.levelPass[0], 13);
  main->gameWin();  // the same level again counts once
  EXPECT_EQ(gd.bestScore, 2);
}

TEST_F(MainScriptTest, BestScoreCountsEveryDifficulty) {
  PlayerPrefs::SetInt("gravenix_4_7", 1);
  PlayerPrefs::SetInt("gravenix_1_5", 2);  // not a solved flag
  start(manyLevels(50), 2, 9);
  main->gameWin();
  EXPECT_EQ(GameData::getInstance().bestScore, 2);
}

TEST_F(MainScriptTest, ContinueMovesOnButStaysOnTheLastLevel) {
  struct Case {
    int difficulty, level, expected;
  };
  for (Case c : {Case{0, 5, 6}, Case{0, 249, 249}, Case{2, 49, 49}}) {
    SetUp();
    start(manyLevels(250), c.difficulty, c.level);
    main->gameWin();
    GameData::getInstance().isLock = true;
    main->OnContinueEventHandler();
    EXPECT_EQ(GameData::getInstance().cLevel, c.expected);
    EXPECT_FALSE(GameData::getInstance().isLock);
    EXPECT_FALSE(panelWin->activeSelf());
    EXPECT_EQ(text("lb_level"), std::to_string(c.expected + 1));
    frames(2);
    EXPECT_TRUE(grid());
  }
}

TEST_F(MainScriptTest, RetryRebuildsUnlessTheBoardIsLocked) {
  start(manyLevels(1));
  gx::Ref<gx::GameObject> first(grid());
  GameData::getInstance().isLock = true;  // as after a win
  main->OnRetryClick();
  frames(2);
  EXPECT_TRUE(first);
  GameData::getInstance().isLock = false;
  main->OnRetryClick();
  frames(2);
  EXPECT_FALSE(first);
  EXPECT_TRUE(grid());
}

TEST_F(MainScriptTest, TheBackKeyLeavesUnlessTheRateDialogIsShowing) {
  start(manyLevels(1));
  Sevice::isDialogRateShow = true;
  gx::Log::take();
  gx::Input::injectKey(gx::KeyCode::Escape, true);
  frames(1);
  gx::Input::injectKey(gx::KeyCode::Escape, false);
  frames(3);
  EXPECT_FALSE(gx::Log::contains("MainMenu"));
  Sevice::isDialogRateShow = false;
  gx::Input::injectKey(gx::KeyCode::Escape, true);
  frames(1);
  gx::Input::injectKey(gx::KeyCode::Escape, false);
  frames(3);
  EXPECT_TRUE(gx::Log::contains("MainMenu"));  // the load was asked for; this test has no such scene
}

TEST_F(MainScriptTest, ATurnedToyCarCrossesTheGameRoadEveryTwoOrThreeSeconds) {
  start(manyLevels(1));
  auto* road = gx::GameObject::create("road1");
  road->transform().setPosition({0, -4, 0});
  main->road1 = road;
  main->cars = {gx::Resources::loadTemplate("gravenix/prefab/car_red"),
                gx::Resources::loadTemplate("gravenix/prefab/car_blue")};
  std::set<const gx::GameObject*> seen;
  std::vector<float> starts;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    frames(1);
    gx::Engine::get().forEachObject([&](gx::GameObject& g) {
      if (g.parent() || g.name().rfind("car_", 0) != 0 || !seen.insert(&g).second) return;
      const gx::Vec3 p = g.transform().position();
      EXPECT_NEAR(p.x, 5, 0.01f);
      EXPECT_TRUE(p.y >= -3.8f && p.y <= -3.6f) << "above the road: " << p.y;
      EXPECT_EQ(g.transform().rotation(), 180.f);
      EXPECT_FLOAT_EQ(g.transform().localScale().x, 0.3f);
      for (auto& child : g.children()) EXPECT_FALSE(child->activeSelf());
      starts.push_back(gx::Time::timeSinceLevelLoad());
    });
  }
  ASSERT_GE(starts.size(), 3u);
  for (size_t i = 1; i < starts.size(); ++i) {
    const float gap = starts[i] - starts[i - 1];
    EXPECT_TRUE(gap > 1.0f && gap < 3.5f) << gap;
  }
}
