// Advertising over the local stand-in: unit ids, the banner's platform rule, shows with nothing ready,
// removed ads, the reward before the close, and the log lines.
#include <string>
#include <vector>

#include "engine/ads/StandInAds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "shell/ads/AdManager.h"
#include "shell/ads/AdOverlay.h"
#include "shell/ads/Ad_Popup.h"
#include "shell/ads/Ad_Rewand.h"
#include "shell/events/EventManager.h"
#include "shell/settings/CommonLib_ToastandDialog.h"
#include "tests/shell/KitScene.h"

using namespace gravenix;
using Outcome = gx::StandInAds::Outcome;

namespace {
// Runs the ad components against a local ad provider whose delay, platform and outcome each test
// can set, then compares its counters, the callbacks and the log with what should have happened.
// The provider and the settings are shared statics that outlive an engine reset, so SetUp and
// TearDown reset them separately. Tests set outcome and switches first, then create components
// with make, and use run to let loads answer.
class AdsTest : public KitScene {
 protected:
  void SetUp() override {
    KitScene::SetUp();
    CommonLib_ToastandDialog::resetForTests();
    AdManager::setUnits({"app", "banner-prod", "inter-prod", "reward-prod"});
    gx::StandInAds::Settings s;
    // A load answers after 0.2 s, so one frame leaves it pending and run(0.5f) sees it finished.
    // The countdown of 1 s is likewise over after run(1.2f).
    s.latency = 0.2f;
    s.countdown = 1.f;
    s.platform = gx::Platform::Kind::Android;
    ads().resetForTests(s);
    // The bus must exist for the RemoveAd event to reach the manager.
    bus();
  }
  void TearDown() override {
    CommonLib_ToastandDialog::resetForTests();
    AdManager::resetForTests();
    KitScene::TearDown();
  }
  static gx::StandInAds& ads() { return gx::StandInAds::instance(); }
  template <class T>
  static T* make(bool bannerAtStart = true) {
    gx::GameObject* go = gx::GameObject::create("Ads");
    // The flag exists on AdManager alone, so this branch must be chosen at compile time. It is set
    // before the first frame, in time for the manager's start; for other types the argument has no
    // effect.
    if constexpr (std::is_same_v<T, AdManager>) {
      auto* m = go->AddComponent<AdManager>();
      m->ShowBannerAtStart = bannerAtStart;
      return m;
    } else {
      return go->AddComponent<T>();
    }
  }
  // Works on lines already taken, because taking empties the log; one batch can so be searched for
  // several fragments.
  static bool logged(const std::vector<gx::LogLine>& lines, const std::string& fragment) {
    for (auto& l : lines)
      if (l.text.find(fragment) != std::string::npos) return true;
    return false;
  }
};
}  // namespace

TEST_F(AdsTest, TheDebugSwitchChoosesTheTestUnitsOfAllThreeFormats) {
  struct Case {
    bool debug;
    std::vector<std::string> units;  // banner, interstitial, rewarded, in request order
  };
  const std::vector<Case> cases = {
      {false, {"banner-prod", "inter-prod", "reward-prod"}},
      {true, {AdManager::BannerID_Test, AdManager::InterstitialAd_ID_Test, AdManager::RewandID_Test}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.debug);
    gx::Engine::reset();
    // Passing the current settings back keeps them while the list of requested units starts empty
    // for this row.
    ads().resetForTests(ads().settings());
    CommonLib_ToastandDialog::Debuging = c.debug;
    make<AdManager>();
    // A frame after each component lets it send its request before the next exists, which fixes
    // the order of the list.
    frame();
    make<Ad_Popup>();
    frame();
    make<Ad_Rewand>();
    frame();
    EXPECT_EQ(ads().unitsRequested(), c.units);
  }
}

TEST_F(AdsTest, BannersAreRequestedOnAndroidOnly) {
  struct Case {
    gx::Platform::Kind platform;
    bool atStart;
    int created;
  };
  const std::vector<Case> cases = {
      {gx::Platform::Kind::Android, true, 1},
      {gx::Platform::Kind::Android, false, 0},
      {gx::Platform::Kind::IPhone, true, 0},
      {gx::Platform::Kind::Other, true, 0},
  };
  for (const Case& c : cases) {
    // Doubling the platform leaves the lowest bit for the flag, so each row gets a number of its
    // own.
    SCOPED_TRACE(static_cast<int>(c.platform) * 2 + c.atStart);
    gx::Engine::reset();
    auto s = ads().settings();
    s.platform = c.platform;
    ads().resetForTests(s);
    AdManager* m = make<AdManager>(c.atStart);
    run(0.5f);
    EXPECT_EQ(ads().bannersCreated(), c.created);
    EXPECT_EQ(m->isBannerShowing, c.created == 1);
    EXPECT_EQ(ads().bannerShowing(), c.created == 1);
    m->RequestBanner();  // asked by hand: the platform rule still holds
    // On Android the call by hand takes 1 to 2, or 0 to 1 where no banner was wanted at start;
    // elsewhere the count stays 0.
    EXPECT_EQ(ads().bannersCreated(), c.platform == gx::Platform::Kind::Android ? c.created + 1 : 0);
  }
}

TEST_F(AdsTest, TwoRequestsLeaveOneBannerAndRemoveAdDestroysItOnce) {
  AdManager* m = make<AdManager>(false);
  frame();
  m->RequestBanner();
  m->RequestBanner();
  run(0.5f);
  EXPECT_EQ(ads().bannersCreated(), 2);
  // The second request replaces the first banner: two were created, one is left.
  EXPECT_EQ(ads().bannersAlive(), 1);
  EXPECT_TRUE(m->isBannerShowing);
  ASSERT_TRUE(AdOverlay::current());
  EXPECT_TRUE(AdOverlay::current()->gameObject()->findChild("AdBanner"));

  // Drops the loading messages, so the line found below comes from the event.
  gx::Log::take();
  EventManager::TriggerEvent("RemoveAd");
  frame();
  EXPECT_EQ(ads().bannersAlive(), 0);
  EXPECT_FALSE(m->isBannerShowing);
  EXPECT_TRUE(logged(gx::Log::take(), "Destroying banner view."));
  EventManager::TriggerEvent("RemoveAd");  // nothing left: nothing happens, nothing is logged
  EXPECT_TRUE(gx::Log::take().empty());
}

TEST_F(AdsTest, ABannerThatFindsNoFillIsLoggedAndStaysHidden) {
  // Set before the manager is made, because the manager requests its banner at start.
  ads().setOutcome(Outcome::NoFill);
  AdManager* m = make<AdManager>();
  run(0.5f);
  EXPECT_TRUE(logged(gx::Log::take(), "Banner view failed to load an ad with error : No fill."));
  EXPECT_FALSE(m->isBannerShowing);
  EXPECT_TRUE(m->bannerView) << "the empty view stays held";
}

TEST_F(AdsTest, ShowingWithNothingReadyAnswersFalseAndStartsALoad) {
  Ad_Rewand* r = make<Ad_Rewand>();
  Ad_Popup* p = make<Ad_Popup>();
  frame();  // both have started a load; neither has answered yet
  const int loads = ads().loadsStarted();
  int calls = 0;
  // All three callbacks raise the same counter, so a call to any of them would show.
  EXPECT_FALSE(r->ShowAd([&] { ++calls; }, [&] { ++calls; }, [&] { ++calls; }));
  EXPECT_EQ(calls, 0) << "the rewarded ad runs no callback";
  int failed = 0;
  EXPECT_FALSE(p->ShowAd([&] { ++calls; }, [&] { ++failed; }));
  EXPECT_EQ(failed, 1) << "the interstitial runs its fail callback";
  // Each refused show starts one more load, even though the first load of that component is still
  // under way.
  EXPECT_EQ(ads().loadsStarted(), loads + 2);
}

TEST_F(AdsTest, RemovedAdsPreloadNothingAndTheInterstitialSucceedsWithoutShowing) {
  // Must be set before the components start, since that is when they would preload.
  CommonLib_ToastandDialog::removeAd = true;
  Ad_Popup* p = make<Ad_Popup>();
  make<Ad_Rewand>();
  run(0.5f);
  EXPECT_EQ(ads().loadsStarted(), 0);
  int calls = 0;
  EXPECT_TRUE(p->ShowAd([&] { ++calls; }, [&] { ++calls; }));
  // The true result comes without a callback, so a caller that waits for one would wait forever
  // when ads are removed.
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(ads().fullScreenShowing());
}

TEST_F(AdsTest, TheRewardIsGrantedBeforeTheCloseAndTheNextAdIsAlreadyLoading) {
  Ad_Rewand* r = make<Ad_Rewand>();
  run(0.5f);
  ASSERT_TRUE(r->IsLoaded());
  std::vector<std::string> order;
  int loadsAtReward = -1;
  ASSERT_TRUE(r->ShowAd(
      [&] {
        order.push_back("reward");
        // Counted inside the callback, so the one extra load found later must have started after
        // the reward and before the close.
        loadsAtReward = ads().loadsStarted();
      },
      [&] { order.push_back("fail"); }, [&] { order.push_back("closed"); }));
  EXPECT_TRUE(ads().fullScreenShowing());
  ASSERT_TRUE(AdOverlay::current());
  gx::GameObject* close = AdOverlay::current()->gameObject()->findChild("RewardedAd/card/btnCloseAd");
  ASSERT_TRUE(close);
  EXPECT_FALSE(close->activeSelf()) << "no close button during the countdown";
  run(1.2f);
  EXPECT_EQ(order, (std::vector<std::string>{"reward"}));
  EXPECT_TRUE(close->activeSelf());
  const int loadsAfterReward = ads().loadsStarted();
  EXPECT_EQ(loadsAfterReward, loadsAtReward + 1) << "a new ad loads as soon as the reward is earned";
  AdOverlay::current()->closeFullScreen();
  frame();
  EXPECT_EQ(order, (std::vector<std::string>{"reward", "closed"}));
  EXPECT_FALSE(ads().fullScreenShowing());
  EXPECT_TRUE(logged(gx::Log::take(), "Rewarded ad full screen content closed."));
}

TEST_F(AdsTest, AnAdThatFailsToOpenRunsTheFailCallbackAndReloads) {
  // With this outcome loading still succeeds and only opening fails, so both ads report themselves
  // as loaded.
  ads().setOutcome(Outcome::Fail);
  Ad_Rewand* r = make<Ad_Rewand>();
  Ad_Popup* p = make<Ad_Popup>();
  run(0.5f);
  ASSERT_TRUE(r->IsLoaded());
  ASSERT_TRUE(p->IsLoaded());
  gx::Log::take();
  std::vector<std::string> order;
  const int loads = ads().loadsStarted();
  // The result is true although the ad never opens: it only says that a loaded ad was handed over,
  // and the failure arrives through the callback.
  EXPECT_TRUE(r->ShowAd([&] { order.push_back("reward"); }, [&] { order.push_back("fail"); },
                        [&] { order.push_back("closed"); }));
  EXPECT_TRUE(p->ShowAd([&] { order.push_back("interstitial closed"); }));
  run(0.1f);
  // The interstitial was given no fail callback, and its close callback must stay silent because
  // nothing was opened.
  EXPECT_EQ(order, (std::vector<std::string>{"fail"}));
  EXPECT_EQ(ads().loadsStarted(), loads + 1) << "only the rewarded ad reloads";
  EXPECT_TRUE(p->IsLoaded()) << "an interstitial that failed to open stays held";
  auto lines = gx::Log::take();
  EXPECT_TRUE(logged(lines, "Rewarded ad failed to open full screen content with error : "));
  EXPECT_TRUE(logged(lines, "Interstitial ad failed to open full screen content with error : "));
}

TEST_F(AdsTest, AnInterstitialRunsItsCloseCallbackThenPreloadsTheNext) {
  Ad_Popup* p = make<Ad_Popup>();
  run(0.5f);
  auto lines = gx::Log::take();
  EXPECT_TRUE(logged(lines, "Interstitial ad loaded with response : "));
  int closed = 0;
  ASSERT_TRUE(p->ShowAd([&] { ++closed; }));
  // No frame has run since ShowAd, so both messages were logged within that call.
  lines = gx::Log::take();
  EXPECT_TRUE(logged(lines, "Interstitial ad full screen content opened."));
  EXPECT_TRUE(logged(lines, "Interstitial ad recorded an impression."));
  // Counted while the ad is still open, so the extra load at the end belongs to the close.
  const int loads = ads().loadsStarted();
  run(1.2f);
  AdOverlay::current()->closeFullScreen();
  // Checked without another frame: the close callback and the next load both happen inside
  // closeFullScreen.
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(ads().loadsStarted(), loads + 1);
}
