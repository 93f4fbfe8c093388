// GameManager's game services: the sign-in from init, the green result toast, score submission after a win and the
// guarded calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/social/LocalGameServices.h"
#include "engine/social/Social.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progress/Const.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "shell/services/GooglePlayGame.h"
#include "shell/ui/UIControl.h"

using namespace gravenix;
using gx::SignInStatus;

namespace {

// Runs GameManager against LocalGameServices, a local provider whose sign-in result and score
// failures the tests can choose. Two states are kept apart throughout: whether the provider has a
// signed-in player, and the manager's own isAuthored flag, which its sign-in answer sets and
// submitGameCenter() requires. Answers come back while the engine steps, so a test makes its call,
// runs some frames and then reads the provider's records, the log or the toasts on screen. The
// provider, the stored preferences and the manager outlive a single test and are therefore reset
// on both sides of it.
constexpr gx::Color kGreen{0, 1, 0, 1};

class GameManagerServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    gx::PlayerPrefs::DeleteAll();
    GameData::resetForTests();
    GameData::difficulty = 0;
    GameManager::resetForTests();
    gs().resetForTests();
    GooglePlayGame::resetForTests();
    // Toasts need this UI, since UIControl supplies the root that toasts() searches. The frame
    // lets the components start, and take() then drops the log lines of the set-up.
    gx::GameObject* ui = gx::GameObject::create("UI");
    ui->AddComponent<gx::RectTransform>();
    ui->AddComponent<gx::Canvas>();
    ui->AddComponent<UIControl>();
    frame();
    gx::Log::take();
  }
  void TearDown() override {
    GameData::difficulty = 0;
    GameManager::resetForTests();
    gs().resetForTests();
    gx::Engine::reset();
    gx::PlayerPrefs::DeleteAll();
  }
  static gx::LocalGameServices& gs() { return gx::LocalGameServices::instance(); }
  static GameManager& gm() { return GameManager::getInstance(); }
  static void frame() { gx::Engine::get().step(1.f / 60); }
  static void run(float seconds) {
    for (float t = 0; t < seconds; t += 1.f / 60) frame();
  }
  // Signs in through gx::Social and not through the manager, so isAuthored stays false and a test
  // can tell the provider's state from the manager's flag. A failed ASSERT in here ends this
  // helper but not the test that called it.
  static void signIn() {
    gx::Social::authenticateLocalUser(std::make_shared<char>(0), nullptr, gx::SignInMode::Silent);
    run(0.5f);
    ASSERT_TRUE(gx::Social::localUserAuthenticated());
  }
  // Returns text and colour of the active toasts in child order; a toast that has been switched
  // off doesn't count.
  static std::vector<std::pair<std::string, gx::Color>> toasts() {
    std::vector<std::pair<std::string, gx::Color>> out;
    if (gx::GameObject* root = UIControl::root())
      for (auto& ch : root->children())
        if (ch->name() == "Toast" && ch->activeSelf())
          if (auto* t = ch->GetComponentInChildren<gx::Text>(true)) out.emplace_back(t->text, t->color());
    return out;
  }
  // The services' own log lines, in order.
  static std::vector<std::string> serviceLines() {
    // take() empties the log, so a second call returns just what was logged since, and lines other
    // than the three below are lost.
    std::vector<std::string> out;
    for (auto& l : gx::Log::take())
      if (l.text == "submitting score..." || l.text == "submitting score to GC..." || l.text == "showLeaderboard")
        out.push_back(l.text);
    return out;
  }
};

TEST_F(GameManagerServicesTest, SubmissionBeforeASuccessfulInitSignInDoesNothing) {
  signIn();  // a report would go through, so only the flag can stop it
  GameData::getInstance().levelPass = {4, 0, 0, 0, 0};
  gx::Log::take();
  gm().submitGameCenter();
  run(0.5f);
  EXPECT_TRUE(serviceLines().empty());
  EXPECT_EQ(gs().bestScore(Const::LEADER_BOARD_ID()), std::nullopt);
}

TEST_F(GameManagerServicesTest, SubmissionSendsTheFirstDifficultyCounterWhicheverDifficultyWasWon) {
  signIn();
  gm().isAuthored = true;
  // Just won level 8 of the third difficulty; the first difficulty stands at 4.
  GameData::difficulty = 2;
  // levelPass[2] is 9 for the difficulty just won, yet the score sent is levelPass[0], which is 4.
  GameData::getInstance().levelPass = {4, 11, 9, 0, 0};
  gx::Log::take();
  gm().submitGameCenter();
  EXPECT_EQ(serviceLines(), (std::vector<std::string>{"submitting score...", "submitting score to GC..."}));
  run(0.5f);
  EXPECT_EQ(gs().bestScore(Const::LEADER_BOARD_ID()), 4);
  EXPECT_TRUE(toasts().empty()) << "a failed or passed report through the manager shows nothing";
}

TEST_F(GameManagerServicesTest, ReportScoreWhileSignedOutOnlyLogs) {
  gm().ReportScore(Const::LEADER_BOARD_ID(), 3);
  // The line is logged even though nobody is signed in, so it is no proof that a score was sent;
  // bestScore() below is.
  EXPECT_EQ(serviceLines(), std::vector<std::string>{"submitting score to GC..."});
  run(0.5f);
  EXPECT_EQ(gs().bestScore(Const::LEADER_BOARD_ID()), std::nullopt);
  EXPECT_FALSE(gs().signingIn()) << "the manager never signs in on demand";
}

TEST_F(GameManagerServicesTest, FailedReportThroughTheManagerIsIgnored) {
  signIn();
  gs().setScoreReportsFail(true);
  gm().ReportScore(Const::LEADER_BOARD_ID(), 3);
  run(0.5f);
  EXPECT_TRUE(toasts().empty());
}

TEST_F(GameManagerServicesTest, HandleAuthenticatedShowsTheResultInGreenAndAuthorsOnlyOnSuccess) {
  struct Row {
    bool success;
    const char* text;
    std::vector<std::string> lines;
  };
  const Row rows[] = {{true, "True", {"submitting score...", "submitting score to GC..."}}, {false, "False", {}}};
  for (const Row& r : rows) {
    // The rows share one test body, so SetUp() is run by hand to drop the toasts, the flag and the
    // log of the row before.
    SetUp();
    gm().HandleAuthenticated(r.success);
    EXPECT_EQ(gm().isAuthored, r.success) << r.text;
    // Success has to set the flag before submitting, because submitGameCenter() does nothing
    // without it; a failure leaves both lines out.
    EXPECT_EQ(serviceLines(), r.lines) << r.text;
    EXPECT_EQ(toasts(), (std::vector<std::pair<std::string, gx::Color>>{{r.text, kGreen}})) << r.text;
  }
}

TEST_F(GameManagerServicesTest, InitSignsInOncePerRunAndSubmitsTheStoredCounter) {
  struct Row {
    gx::LocalGameServices::Account account;
    bool authored;
    const char* toast;
  };
  const Row rows[] = {{gx::LocalGameServices::Account::SignedIn, true, "True"},
                      {gx::LocalGameServices::Account::SignedOut, false, "False"},
                      {gx::LocalGameServices::Account::Cancel, false, "False"},
                      {gx::LocalGameServices::Account::Error, false, "False"}};
  for (const Row& r : rows) {
    SetUp();
    // This must follow SetUp(), which resets the provider as well and would undo the row's
    // account.
    gs().resetForTests({r.account, 0.25f, "Player"});
    // init() loads this 7 into levelPass[0], and the later sign-in answer submits it. The
    // leaderboard therefore holds 7 in the signed-in row and nothing in the other three.
    gx::PlayerPrefs::SetInt(GameManager::levelPassedKey(0), 7);
    gm().init();
    run(1.f);
    EXPECT_EQ(gm().isAuthored, r.authored) << r.toast;
    EXPECT_EQ(toasts(), (std::vector<std::pair<std::string, gx::Color>>{{r.toast, kGreen}})) << r.toast;
    EXPECT_EQ(gs().bestScore(Const::LEADER_BOARD_ID()), r.authored ? std::optional<std::int64_t>(7) : std::nullopt);

    // A second init of the same run does not sign in again, even when it now could.
    gs().setNextSignIn(SignInStatus::Success);
    // The three failing rows carry this check: a second sign-in would now succeed and turn
    // isAuthored true.
    gm().init();
    run(1.f);
    EXPECT_EQ(gm().isAuthored, r.authored) << r.toast;
  }
}

TEST_F(GameManagerServicesTest, AnswersToAGoneManagerAreDropped) {
  gm().init();
  // The manager goes away while its sign-in is still pending. The answer must neither show a toast
  // nor mark the new manager that gm() makes below.
  GameManager::resetForTests();
  run(1.f);
  EXPECT_TRUE(toasts().empty());
  EXPECT_FALSE(gm().isAuthored);
  EXPECT_TRUE(gx::Social::localUserAuthenticated()) << "the provider still signed the player in";
}

TEST_F(GameManagerServicesTest, ProgressAndScreensNeedASignedInPlayer) {
  gm().ReportProgress("first_win", 100.0);
  gm().ShowAchievements();
  gm().ShowLeaderboard();
  run(0.5f);
  // ShowLeaderboard() logs its line even when signed out, so the empty screensShown() is what
  // proves that no screen opened.
  EXPECT_EQ(serviceLines(), std::vector<std::string>{"showLeaderboard"});
  EXPECT_EQ(gs().achievement("first_win"), std::nullopt);
  EXPECT_TRUE(gs().screensShown().empty());

  signIn();
  gm().ReportProgress("first_win", 100.0);
  gm().ShowAchievements();
  gm().ShowLeaderboard();
  run(0.5f);
  ASSERT_TRUE(gs().achievement("first_win"));
  EXPECT_TRUE(gs().achievement("first_win")->completed);
  EXPECT_EQ(gs().screensShown(), (std::vector<std::string>{"achievements", "leaderboards"}));
}

TEST_F(GameManagerServicesTest, LeaderboardIdComesFromTheConfiguration) {
  EXPECT_EQ(Const::LEADER_BOARD_ID(), Const::DEFAULT_LEADER_BOARD_ID) << "the shipped file names the registered id";
  gx::Resources::addText("test/services/other", R"({"leaderboardId":"weekly"})");
  gx::Resources::addText("test/services/empty", R"({"leaderboardId":""})");
  gx::Resources::addText("test/services/none", R"({"signIn":"cancel"})");
  EXPECT_EQ(Const::loadLeaderboardId("test/services/other"), "weekly");
  // An empty id, a text without the key and a path that doesn't exist are treated alike, and each
  // gives the default.
  for (const char* path : {"test/services/empty", "test/services/none", "test/services/missing"})
    EXPECT_EQ(Const::loadLeaderboardId(path), Const::DEFAULT_LEADER_BOARD_ID) << path;
}

}  // namespace
