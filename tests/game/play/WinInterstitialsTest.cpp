// Interstitials after real wins: none until the sixth win of a run, then at most one per cool-down.
#include "engine/ads/StandInAds.h"
#include "game/sound/musicScript.h"
#include "shell/ads/Ad_Popup.h"
#include "shell/settings/CommonLib_ToastandDialog.h"
#include "tests/game/PlayFixture.h"

using namespace gravenix;
using ::gravenix::testing::kOpenRoad;

namespace {
class WinInterstitialsTest : public ::gravenix::testing::PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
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
  // The player's way out of an interstitial: its close button, once the countdown has shown it.
  void closeAd() {
    frames(12);
    gx::GameObject* close = gx::GameObject::Find("AdOverlay/InterstitialAd/card/btnCloseAd");
    ASSERT_TRUE(close && close->activeInHierarchy());
    close->GetComponent<gx::Button>()->onClick.invoke();
    frames(6);
    EXPECT_FALSE(gx::StandInAds::instance().fullScreenShowing());
  }
  // The key block slid out on the board, the win let play out, then the win panel's continue.
  bool winAndContinue() {
    auto bs = blocks();
    if (bs.empty()) return false;
    dragCells(bs[0], 4, 0);
    for (int i = 0; i < 240 && !panelWin->activeSelf(); ++i) frames(1);
    if (!panelWin->activeSelf()) return false;
    main->OnContinueEventHandler();
    return true;
  }
};
}  // namespace

TEST_F(WinInterstitialsTest, TheSixthRealWinShowsOneAndTheCoolDownHoldsTheNext) {
  std::string levels;
  for (int i = 0; i < 12; ++i) levels += std::string(kOpenRoad) + "\n";
  start(levels);
  auto* popup = gx::GameObject::create("Ads")->AddComponent<Ad_Popup>();
  frames(6);
  ASSERT_TRUE(popup->IsLoaded());
  std::vector<bool> shown;
  for (int win = 1; win <= 8; ++win) {
    SCOPED_TRACE(win);
    ASSERT_TRUE(winAndContinue());
    shown.push_back(gx::StandInAds::instance().fullScreenShowing());
    if (shown.back()) closeAd();
    frames(6);
    ASSERT_EQ(GameData::getInstance().cLevel, win) << "continue moves on to the next level";
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, false, false, false, false, true, false, false}));
  EXPECT_EQ(GameManager::getInstance().winsThisRun, 8);
  // The music object counts the cool-down down once a second; here it has run out.
  musicScript::nTick = 0;
  ASSERT_TRUE(winAndContinue());
  EXPECT_TRUE(gx::StandInAds::instance().fullScreenShowing());
}
