// The win pop-up: its caption, the review request at every showing, and what becomes of the answers.
#include <memory>
#include <string>
#include <vector>

#include "engine/localize/Localize.h"
#include "engine/render/ParticleSystem.h"
#include "engine/review/ReviewService.h"
#include "game/menu/WinPopup.h"
#include "game/play/MainScript.h"
#include "tests/game/menu/MenuFixture.h"

using namespace gravenix;

namespace {

// A store that records what the pop-up asks of it and answers when told to.
class ScriptedStore : public gx::ReviewService {
 public:
  struct Pending {
    Owner owner;
    std::function<void(const gx::ReviewRequest&)> done;
  };
  std::vector<Pending> requests;
  std::vector<int> launched;

  void RequestReviewFlow(Owner owner, std::function<void(const gx::ReviewRequest&)> done) override {
    requests.push_back({std::move(owner), std::move(done)});
  }
  void LaunchReviewFlow(const gx::ReviewInfo& info, Owner, std::function<void()>) override {
    launched.push_back(info.id);
  }
  void answer(size_t i, bool error, int id) {
    gx::ReviewRequest r;
    r.isError = error;
    if (!error) r.info = std::make_shared<gx::ReviewInfo>(gx::ReviewInfo{id});
    if (gx::ownerAlive(requests[i].owner)) requests[i].done(r);
  }
};

class WinPopupTest : public gravenix::testing::MenuFixture {
 protected:
  ScriptedStore* store = nullptr;
  MainScript* main = nullptr;
  void SetUp() override {
    MenuFixture::SetUp();
    auto s = std::make_unique<ScriptedStore>();
    store = s.get();
    gx::ReviewService::install(std::move(s));
  }
  void TearDown() override {
    gx::ReviewService::install(nullptr);
    MenuFixture::TearDown();
  }
  void play(int level) {
    GameData::getInstance().cLevel = level;
    open("Game");
    main = find("gamePanel")->GetComponent<MainScript>();
  }
  std::string caption() { return find("winTitle")->GetComponent<gx::Text>()->text; }
  void win() {
    main->gameWin();
    frames(1);
  }
  void next() {
    main->OnContinueEventHandler();
    frames(1);
  }
};

TEST_F(WinPopupTest, TheCaptionNamesTheLevelFromOne) {
  struct Case {
    int level;
    const char* word;
    std::string expected;
  };
  for (const Case& c : {Case{0, nullptr, "You passed level 1"}, Case{11, nullptr, "You passed level 12"},
                        Case{249, "Bravo, niveau", "Bravo, niveau 250"}, Case{4, "", "You passed level 5"}}) {
    SCOPED_TRACE(c.expected);
    SetUp();
    if (c.word) setYouArePassLevelProvider([w = std::string(c.word)] { return w; });
    play(c.level);
    win();
    EXPECT_EQ(caption(), c.expected);
    EXPECT_TRUE(find("winTitle")) << "the pop-up is shown";
    auto* popup = find("panelWin")->GetComponent<WinPopup>();
    EXPECT_TRUE(popup->btnNext->interactable);
    EXPECT_TRUE(popup->effect->gameObject()->activeSelf());
    TearDown();
  }
}

TEST_F(WinPopupTest, TheCaptionSpeaksTheLanguageChosenInAnEarlierRun) {
  gx::Localize::setCurrentLanguage("French");
  gx::Localize::reload();  // a new run: only the stored choice is left
  play(0);
  win();
  const std::string french = gx::Localize::text("Youarepasslevel");
  EXPECT_NE(french, "You passed level");
  EXPECT_EQ(caption(), french + " 1");
  gx::Localize::setCurrentLanguage("English");
}

TEST_F(WinPopupTest, EveryWinRequestsAReviewAndLaunchesOnlyWhatSucceeded) {
  play(0);
  win();
  ASSERT_EQ(store->requests.size(), 1u);
  store->answer(0, false, 7);
  EXPECT_TRUE(store->launched.empty()) << "never while the card's buttons are still arriving";
  seconds(WinPopup::kSettleSeconds);
  EXPECT_EQ(store->launched, std::vector<int>{7}) << "launched with the object the request handed back";
  next();
  win();
  ASSERT_EQ(store->requests.size(), 2u) << "two wins, two requests";
  store->answer(1, true, 0);
  seconds(WinPopup::kSettleSeconds);
  EXPECT_EQ(store->launched.size(), 1u) << "an error is dropped";
  EXPECT_EQ(caption(), "You passed level 2");
  next();
  win();
  ASSERT_EQ(store->requests.size(), 3u);
  open("MainMenu");  // the player left before the store answered
  store->answer(2, false, 9);
  seconds(WinPopup::kSettleSeconds);
  EXPECT_EQ(store->launched.size(), 1u);
}

TEST_F(WinPopupTest, TheStandInAnswersLaterAndShowsItsSheetOncePerRun) {
  gx::ReviewService::install(nullptr);
  auto& local = gx::LocalReviewService::instance();
  struct Case {
    gx::LocalReviewService::Outcome outcome;
    int launches;
    bool sheet;
  };
  for (Case c : {Case{gx::LocalReviewService::Outcome::Success, 2, true},
                 Case{gx::LocalReviewService::Outcome::Error, 0, false}}) {
    SCOPED_TRACE(c.sheet ? "success" : "error");
    SetUp();
    gx::ReviewService::install(nullptr);
    local.setOutcome(c.outcome);
    local.setQuota(false);  // the quota is the next test's
    play(0);
    win();
    EXPECT_EQ(local.requests(), 1);
    EXPECT_EQ(local.launches(), 0) << "the answer comes later";
    seconds(WinPopup::kSettleSeconds + 0.1f);
    EXPECT_EQ(local.sheetShown(), c.sheet);
    EXPECT_EQ(find("ReviewSheet") != nullptr, c.sheet);
    if (c.sheet) local.dismissSheet();
    frames(2);
    EXPECT_FALSE(find("ReviewSheet"));
    next();
    win();
    seconds(WinPopup::kSettleSeconds + 0.1f);
    EXPECT_EQ(local.requests(), 2);
    EXPECT_EQ(local.launches(), c.launches);
    EXPECT_FALSE(find("ReviewSheet")) << "once a run at most";
    TearDown();
  }
}

TEST_F(WinPopupTest, TheStandInsSheetKeepsToAQuotaOfWinsDaysAndSheetsAYear) {
  auto& local = gx::LocalReviewService::instance();
  using L = gx::LocalReviewService;
  struct Case {
    const char* name;
    int flowsBefore;         // flows asked in earlier runs (one per win)
    int daysSinceFirstUse;   // -1: never used before
    const char* shownDays;   // sheets shown before, as days before today
    bool sheet;
  };
  const int today = 20000;
  const Case cases[] = {
      {"the very first win", 0, -1, "", false},
      {"enough wins, all today", 10, 0, "", false},
      {"a second day, too few wins", 2, 3, "", false},
      {"enough wins over two days", 4, 1, "", true},
      {"three sheets this year already", 30, 200, "300,100,10", false},
      {"two this year, one older", 30, 400, "380,100,10", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    gx::ReviewService::install(nullptr);
    local.setToday(today);
    if (c.daysSinceFirstUse >= 0) gx::PlayerPrefs::SetInt(L::kFirstDayKey, today - c.daysSinceFirstUse);
    gx::PlayerPrefs::SetInt(L::kFlowsKey, c.flowsBefore);
    std::string days;
    for (std::string_view rest = c.shownDays; !rest.empty();) {
      size_t comma = rest.find(',');
      std::string_view one = rest.substr(0, comma);
      days += (days.empty() ? "" : ",") + std::to_string(today - std::stoi(std::string(one)));
      rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    gx::PlayerPrefs::SetString(L::kShownDaysKey, days);
    play(0);
    win();
    seconds(WinPopup::kSettleSeconds + 0.1f);
    EXPECT_EQ(find("ReviewSheet") != nullptr, c.sheet);
    EXPECT_EQ(gx::PlayerPrefs::GetInt(L::kFlowsKey, 0), c.flowsBefore + 1);
    if (c.sheet) {
      // The back key answers the sheet as "Not now", before anything under it.
      gx::Input::injectKey(gx::KeyCode::Escape, true);
      frames(1);
      gx::Input::injectKey(gx::KeyCode::Escape, false);
      frames(2);
      EXPECT_FALSE(find("ReviewSheet"));
      EXPECT_TRUE(find("panelWin")) << "the card stays";
      EXPECT_NE(gx::PlayerPrefs::GetString(L::kShownDaysKey, "").find(std::to_string(today)), std::string::npos);
    }
    TearDown();
  }
}

}  // namespace
