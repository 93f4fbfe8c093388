// The interstitial pacing: the cool-down hook, and interstitials on continuing from the sixth win of a run.
#include <gtest/gtest.h>

#include "engine/ads/StandInAds.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "game/progress/GameRules.h"
#include "game/sound/musicScript.h"
#include "shell/ads/Ad_Popup.h"
#include "shell/settings/CommonLib_ToastandDialog.h"

using namespace gravenix;

namespace {
class GameManagerAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    GameData::resetForTests();
    GameManager::resetForTests();
    CommonLib_ToastandDialog::resetForTests();
    musicScript::nTick = 0;
    gx::StandInAds::Settings s;
    s.latency = 0;
    s.countdown = 0.1f;
    gx::StandInAds::instance().resetForTests(s);
  }
  void TearDown() override {
    musicScript::nTick = 0;
    GameData::isAds = false;
    gx::Engine::reset();
  }
  static void run(float s) {
    for (float t = 0; t < s; t += 1.f / 60) gx::Engine::get().step(1.f / 60);
  }
};
}  // namespace

TEST_F(GameManagerAdsTest, TheHookArmsTheCoolDownOnlyWhenAdsAreOnAndItHasRunOut) {
  struct Case {
    bool isAds;
    int tickBefore;
    bool armed;
    int tickAfter;
  };
  const std::vector<Case> cases = {
      {false, 0, false, 0}, {true, 0, true, 30}, {true, 12, false, 12}, {false, 12, false, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.isAds) + " " + std::to_string(c.tickBefore));
    GameData::isAds = c.isAds;
    musicScript::nTick = c.tickBefore;
    EXPECT_EQ(GameManager::getInstance().showInterestitial(), c.armed);
    EXPECT_EQ(musicScript::nTick, c.tickAfter);
  }
  GameData::isAds = true;
  musicScript::nTick = 0;
  EXPECT_TRUE(GameManager::getInstance().showInterestitial());
  EXPECT_FALSE(GameManager::getInstance().showInterestitial()) << "twice within 30 s arms it once";
}

TEST_F(GameManagerAdsTest, InterstitialsShowFromTheSixthWinAtMostOncePerCoolDown) {
  auto* popup = gx::GameObject::create("Ads")->AddComponent<Ad_Popup>();
  run(0.1f);
  ASSERT_TRUE(popup->IsLoaded());
  GameManager& gm = GameManager::getInstance();
  std::vector<bool> shown;
  for (int win = 1; win <= 8; ++win) {
    ++gm.winsThisRun;
    gm.continueAfterWin();
    shown.push_back(gx::StandInAds::instance().fullScreenShowing());
    gx::StandInAds::instance().closeShown();
    run(0.1f);
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, false, false, false, false, true, false, false}));
  EXPECT_TRUE(GameData::isAds);
  EXPECT_EQ(musicScript::nTick, GameRules::get().interstitialCoolDown);
  musicScript::nTick = 0;  // the cool-down has run out
  ++gm.winsThisRun;
  gm.continueAfterWin();
  EXPECT_TRUE(gx::StandInAds::instance().fullScreenShowing());
}
