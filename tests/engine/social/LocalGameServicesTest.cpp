// The local game-services stand-in and the generic social calls: sign-in outcomes, late owned answers, records,
// screens, settings.
#include "engine/social/LocalGameServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/social/Social.h"
#include "engine/social/SocialCallbacks.h"

namespace gx {
namespace {

using Account = LocalGameServices::Account;

// Stands in for the game's screens: holds the open sheet's answer so a test can choose.
class FakePresenter : public GameServicesPresenter {
 public:
  std::weak_ptr<const void> presenterLifetime() const override { return alive; }
  void askSignIn(std::function<void(bool)> answer) override {
    if (pending) ADD_FAILURE() << "a second sheet was opened while one was waiting";
    pending = std::move(answer);
  }
  void showWelcome(const std::string& name) override { welcomed.push_back(name); }
  void showLeaderboards(const std::map<std::string, std::int64_t>& b, const std::string& only) override {
    shownBests = b;
    shownOnly = only;
  }
  void showAchievements(const std::map<std::string, SocialAchievement>& r) override { shownAchievements = r; }
  void choose(bool yes) {
    auto a = std::move(pending);
    pending = nullptr;
    ASSERT_TRUE(a) << "no sheet is open";
    a(yes);
  }

  std::shared_ptr<const void> alive = std::make_shared<char>(0);
  std::function<void(bool)> pending;
  std::vector<std::string> welcomed;
  std::map<std::string, std::int64_t> shownBests;
  std::string shownOnly = "-";
  std::map<std::string, SocialAchievement> shownAchievements;
};

class LocalGameServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    LocalGameServices::setPresenterFactory(nullptr);
    gs().resetForTests();
    Log::take();
  }
  void TearDown() override {
    gs().resetForTests();
    Engine::reset();
  }
  static LocalGameServices& gs() { return LocalGameServices::instance(); }
  static void frame() { Engine::get().step(1.f / 60); }
  // Long enough for every answer of the default latency.
  static void settle() {
    for (int i = 0; i < 40; ++i) frame();
  }
  std::optional<SignInStatus> signIn(SignInMode mode) {
    std::optional<SignInStatus> got;
    gs().signIn(mode, owner, [&got](SignInStatus s) { got = s; });
    settle();
    return got;
  }
  std::shared_ptr<const void> owner = std::make_shared<char>(0);
};

TEST_F(LocalGameServicesTest, SignInOutcomeFollowsTheAccountSettingWhenNobodyIsAsked) {
  struct Row {
    Account account;
    SignInMode mode;
    SignInStatus expected;
  };
  const Row rows[] = {
      {Account::SignedIn, SignInMode::Silent, SignInStatus::Success},
      {Account::SignedIn, SignInMode::Interactive, SignInStatus::Success},
      {Account::SignedOut, SignInMode::Silent, SignInStatus::Canceled},
      {Account::SignedOut, SignInMode::Interactive, SignInStatus::Success},
      {Account::Cancel, SignInMode::Silent, SignInStatus::Canceled},
      {Account::Cancel, SignInMode::Interactive, SignInStatus::Canceled},
      {Account::Error, SignInMode::Silent, SignInStatus::InternalError},
      {Account::Error, SignInMode::Interactive, SignInStatus::InternalError},
  };
  for (const Row& r : rows) {
    gs().resetForTests({r.account, 0.25f, "Player"});
    auto got = signIn(r.mode);
    ASSERT_TRUE(got) << static_cast<int>(r.account) << "/" << static_cast<int>(r.mode);
    EXPECT_EQ(*got, r.expected) << static_cast<int>(r.account) << "/" << static_cast<int>(r.mode);
    EXPECT_EQ(gs().isSignedIn(), r.expected == SignInStatus::Success);
  }
}

TEST_F(LocalGameServicesTest, ScriptedOutcomeWinsOnceThenTheSettingAgain) {
  for (SignInStatus s : {SignInStatus::Success, SignInStatus::Canceled, SignInStatus::InternalError}) {
    gs().resetForTests({Account::Error, 0.25f, "Player"});
    gs().setNextSignIn(s);
    EXPECT_EQ(signIn(SignInMode::Interactive), s);
    gs().signOut();
    EXPECT_EQ(signIn(SignInMode::Interactive), SignInStatus::InternalError) << "the script is used up";
  }
}

TEST_F(LocalGameServicesTest, AnswersComeInALaterFrameAndTheFlagTurnsWithThem) {
  gs().resetForTests({Account::SignedIn, 0, "Player"});
  std::optional<SignInStatus> got;
  gs().signIn(SignInMode::Silent, owner, [&](SignInStatus s) {
    got = s;
    EXPECT_TRUE(gs().isSignedIn()) << "signed in by the time the answer runs";
  });
  EXPECT_FALSE(got) << "never inside the call";
  EXPECT_FALSE(gs().isSignedIn());
  frame();
  EXPECT_EQ(got, SignInStatus::Success);

  // Signed in already: still answered later, not at once.
  got.reset();
  gs().signIn(SignInMode::Interactive, owner, [&](SignInStatus s) { got = s; });
  EXPECT_FALSE(got);
  frame();
  EXPECT_EQ(got, SignInStatus::Success);
}

TEST_F(LocalGameServicesTest, RealTimeLatencyHoldsAnswersBackEvenWhileTheGameIsPaused) {
  Time::setTimeScale(0);
  std::optional<bool> ok;
  Social::authenticateLocalUser(
      owner, [&](bool b) { ok = b; }, SignInMode::Silent);
  for (int i = 0; i < 6; ++i) frame();  // 0.1 s of the 0.25 s
  EXPECT_FALSE(ok);
  settle();
  EXPECT_EQ(ok, true);
  Time::setTimeScale(1);
}

TEST_F(LocalGameServicesTest, TheSheetDecidesAndRequestsUnderWayShareItsOutcome) {
  FakePresenter p;
  for (bool yes : {true, false}) {
    gs().resetForTests({Account::SignedOut, 0.25f, "Player"});
    gs().setPresenter(&p);
    std::optional<SignInStatus> first, second;
    gs().signIn(SignInMode::Interactive, owner, [&](SignInStatus s) { first = s; });
    gs().signIn(SignInMode::Interactive, owner, [&](SignInStatus s) { second = s; });
    settle();
    EXPECT_FALSE(first) << "waits for the player";
    EXPECT_TRUE(gs().signingIn());
    p.choose(yes);
    settle();
    SignInStatus expected = yes ? SignInStatus::Success : SignInStatus::Canceled;
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
    EXPECT_EQ(gs().isSignedIn(), yes);
    EXPECT_TRUE(p.welcomed.empty()) << "the banner belongs to silent sign-ins";
  }
}

TEST_F(LocalGameServicesTest, SilentSuccessWelcomesThePlayerByName) {
  FakePresenter p;
  gs().resetForTests({Account::SignedIn, 0.25f, "Ada"});
  gs().setPresenter(&p);
  EXPECT_EQ(signIn(SignInMode::Silent), SignInStatus::Success);
  EXPECT_EQ(p.welcomed, std::vector<std::string>{"Ada"});
  EXPECT_EQ(gs().localUser().userName, "Ada");
  // Already signed in: no second welcome.
  EXPECT_EQ(signIn(SignInMode::Silent), SignInStatus::Success);
  EXPECT_EQ(p.welcomed, std::vector<std::string>{"Ada"});
}

TEST_F(LocalGameServicesTest, GonePresenterIsNeverCalledAndTheFactoryMakesANewOne) {
  // The screens that presented are torn down (their lifetime ends) while the object itself is still
  // readable, so the test can see that nothing reached it.
  FakePresenter gone;
  gs().resetForTests({Account::SignedOut, 0.25f, "Player"});
  gs().setPresenter(&gone);
  gone.alive.reset();
  FakePresenter p2;
  LocalGameServices::setPresenterFactory([&p2]() -> GameServicesPresenter* { return &p2; });
  gs().signIn(SignInMode::Interactive, owner, [](SignInStatus) {});
  EXPECT_FALSE(gone.pending) << "the sheet went to the gone presenter";
  EXPECT_TRUE(p2.pending) << "the sheet went to the live presenter";
  p2.choose(true);
  settle();
  EXPECT_TRUE(gone.welcomed.empty());
  gs().showLeaderboards();
  EXPECT_EQ(gone.shownOnly, "-");
  EXPECT_NE(p2.shownOnly, "-") << "the leaderboards went to the live presenter";
  LocalGameServices::setPresenterFactory(nullptr);
}

TEST_F(LocalGameServicesTest, AnswersToAGoneOwnerAreDropped) {
  bool ran = false;
  auto shortLived = std::make_shared<char>(0);
  gs().signIn(SignInMode::Silent, shortLived, [&](SignInStatus) { ran = true; });
  gs().reportScore(5, "board", shortLived, [&](bool) { ran = true; });
  Social::loadFriends(shortLived, [&](bool) { ran = true; });
  shortLived.reset();
  settle();
  EXPECT_FALSE(ran);
  EXPECT_TRUE(gs().isSignedIn()) << "the sign-in itself still completes";

  gs().signIn(SignInMode::Silent, {}, [&](SignInStatus) { ran = true; });
  settle();
  EXPECT_FALSE(ran) << "an empty owner is never answered";
}

TEST_F(LocalGameServicesTest, EngineResetDropsAnswersAndFreesASignInUnderWay) {
  FakePresenter p;
  gs().resetForTests({Account::SignedOut, 0.25f, "Player"});
  gs().setPresenter(&p);
  bool ran = false;
  gs().signIn(SignInMode::Interactive, owner, [&](SignInStatus) { ran = true; });
  auto stale = std::move(p.pending);
  p.pending = nullptr;
  Engine::reset();
  stale(true);  // a sheet answer from before the reset
  settle();
  EXPECT_FALSE(ran);
  EXPECT_FALSE(gs().signingIn());
  EXPECT_FALSE(gs().isSignedIn());
  EXPECT_EQ(SocialCallbacks::pending(), 0u);

  std::optional<SignInStatus> got;
  gs().signIn(SignInMode::Interactive, owner, [&](SignInStatus s) { got = s; });
  p.choose(true);
  settle();
  EXPECT_EQ(got, SignInStatus::Success) << "a new sign-in is not stuck behind the old one";
}

TEST_F(LocalGameServicesTest, ScoresKeepTheBestPerLeaderboardAndFailuresRecordNothing) {
  std::vector<bool> answers;
  auto report = [&](std::int64_t score, const std::string& id) {
    gs().reportScore(score, id, owner, [&](bool ok) { answers.push_back(ok); });
    settle();
  };
  report(5, "a");
  EXPECT_EQ(answers, std::vector<bool>{false}) << "nobody signed in";
  EXPECT_EQ(gs().bestScore("a"), std::nullopt);

  signIn(SignInMode::Silent);
  answers.clear();
  report(5, "a");
  report(3, "a");
  report(std::int64_t{1} << 40, "b");
  EXPECT_EQ(gs().bestScore("a"), 5);
  EXPECT_EQ(gs().bestScore("b"), std::int64_t{1} << 40);
  gs().setScoreReportsFail(true);
  report(9, "a");
  EXPECT_EQ(answers, (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(gs().bestScore("a"), 5);
}

TEST_F(LocalGameServicesTest, AchievementStepsAddUpAndProgressNeverGoesBack) {
  std::vector<bool> answers;
  auto cb = [&](bool ok) { answers.push_back(ok); };
  gs().incrementAchievement("steps", 3, owner, cb);
  settle();
  EXPECT_EQ(gs().achievement("steps"), std::nullopt) << "nobody signed in";

  signIn(SignInMode::Silent);
  gs().incrementAchievement("steps", 3, owner, cb);
  gs().incrementAchievement("steps", 2, owner, cb);
  gs().incrementAchievement("steps", 0, owner, cb);
  gs().reportProgress("half", 50, owner, cb);
  gs().reportProgress("half", 20, owner, cb);
  gs().reportProgress("done", 100.0, owner, cb);
  settle();
  EXPECT_EQ(answers, (std::vector<bool>{false, true, true, false, true, true, true}));
  EXPECT_EQ(gs().achievement("steps")->steps, 5);
  EXPECT_EQ(gs().achievement("half")->percentCompleted, 50);
  EXPECT_FALSE(gs().achievement("half")->completed);
  EXPECT_TRUE(gs().achievement("done")->completed);

  std::vector<SocialAchievement> loaded;
  std::vector<SocialAchievementDescription> described;
  Social::loadAchievements(owner, [&](std::vector<SocialAchievement> a) { loaded = std::move(a); });
  Social::loadAchievementDescriptions(owner,
                                      [&](std::vector<SocialAchievementDescription> d) { described = std::move(d); });
  settle();
  EXPECT_EQ(loaded, (std::vector<SocialAchievement>{*gs().achievement("done"), *gs().achievement("half"),
                                                    *gs().achievement("steps")}));
  EXPECT_EQ(described,
            (std::vector<SocialAchievementDescription>{{"done", "done"}, {"half", "half"}, {"steps", "steps"}}));
}

TEST_F(LocalGameServicesTest, ScreensOpenOnlyForASignedInPlayer) {
  FakePresenter p;
  gs().setPresenter(&p);
  gs().showLeaderboards();
  gs().showAchievements();
  EXPECT_TRUE(gs().screensShown().empty());
  EXPECT_EQ(p.shownOnly, "-");

  signIn(SignInMode::Silent);
  gs().reportScore(7, "board", owner, [](bool) {});
  gs().showLeaderboard("board");
  EXPECT_EQ(p.shownOnly, "board");
  EXPECT_EQ(p.shownBests, (std::map<std::string, std::int64_t>{{"board", 7}}));
  Social::showLeaderboardUI();
  EXPECT_EQ(p.shownOnly, "");
  Social::showAchievementsUI();
  EXPECT_EQ(gs().screensShown(), (std::vector<std::string>{"leaderboard:board", "leaderboards", "achievements"}));
}

TEST_F(LocalGameServicesTest, ActivationRoutesTheGenericCallsAndFriendsArePresentAfterSignIn) {
  EXPECT_FALSE(Social::hasActivatedPlatform());
  EXPECT_EQ(&Social::Active(), &gs()) << "the stand-in answers before any activation";
  gs().activate();
  gs().activate();
  EXPECT_TRUE(gs().activated());
  EXPECT_EQ(&Social::Active(), &gs());

  std::vector<std::optional<bool>> results;
  for (auto [outcome, expected] : {std::pair{SignInStatus::Canceled, false},
                                   {SignInStatus::InternalError, false},
                                   {SignInStatus::Success, true}}) {
    gs().setNextSignIn(outcome);
    std::optional<bool> ok;
    Social::authenticateLocalUser(owner, [&](bool b) { ok = b; });
    settle();
    EXPECT_EQ(ok, expected) << static_cast<int>(outcome);
  }
  EXPECT_TRUE(Social::localUserAuthenticated());
  std::optional<bool> friendsOk;
  Social::loadFriends(owner, [&](bool b) { friendsOk = b; });
  settle();
  EXPECT_EQ(friendsOk, true);
  EXPECT_TRUE(Social::friends().empty());
}

TEST_F(LocalGameServicesTest, SettingsFromTheFileAndTheEnvironment) {
  unsetenv("GRAVENIX_SERVICES");
  Resources::addText("test/services/full", R"({"signIn":"cancel","latency":0.5,"playerName":"Kim"})");
  Resources::addText("test/services/bad", R"({"signIn":"maybe","latency":-1,"playerName":7})");
  Resources::addText("test/services/notjson", "signIn=cancel");
  auto full = LocalGameServices::loadSettings("test/services/full");
  EXPECT_EQ(full.account, Account::Cancel);
  EXPECT_FLOAT_EQ(full.latency, 0.5f);
  EXPECT_EQ(full.playerName, "Kim");
  for (const char* path : {"test/services/bad", "test/services/notjson", "test/services/missing"}) {
    auto s = LocalGameServices::loadSettings(path);
    EXPECT_EQ(s.account, Account::SignedIn) << path;
    EXPECT_FLOAT_EQ(s.latency, 0.25f) << path;
    EXPECT_EQ(s.playerName, "Player") << path;
  }
  EXPECT_EQ(LocalGameServices::loadSettings("config/services.json").account, Account::SignedIn)
      << "the shipped file never blocks automated play";

  struct Row {
    const char* env;
    Account expected;
  };
  for (Row r : {Row{"signed-out", Account::SignedOut}, Row{"error", Account::Error},
                Row{"signed-in", Account::SignedIn}, Row{"nonsense", Account::Cancel}}) {
    setenv("GRAVENIX_SERVICES", r.env, 1);
    EXPECT_EQ(LocalGameServices::loadSettings("test/services/full").account, r.expected) << r.env;
  }
  unsetenv("GRAVENIX_SERVICES");
  EXPECT_TRUE(Log::contains("GRAVENIX_SERVICES=nonsense"));
}

}  // namespace
}  // namespace gx
