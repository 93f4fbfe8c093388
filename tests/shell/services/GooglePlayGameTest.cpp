// GooglePlayGame: sign-in on demand, the failed-report toast, achievement steps, owned answers, start-up and the
// stand-in's screens.
#include "shell/services/GooglePlayGame.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/social/LocalGameServices.h"
#include "engine/social/Social.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/services/ServiceOverlay.h"
#include "shell/ui/UIControl.h"

using namespace gravenix;
using gx::SignInStatus;

namespace {

struct Owner : gx::Component {};

class GooglePlayGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    gs().resetForTests();
    GooglePlayGame::resetForTests();
    gx::Log::take();
    gx::GameObject* ui = gx::GameObject::create("UI");
    ui->AddComponent<gx::RectTransform>();
    ui->AddComponent<gx::Canvas>();
    ui->AddComponent<UIControl>();
    frame();
  }
  void TearDown() override {
    gs().resetForTests();
    GooglePlayGame::resetForTests();
    gx::Engine::reset();
  }
  static gx::LocalGameServices& gs() { return gx::LocalGameServices::instance(); }
  static void frame() { gx::Engine::get().step(1.f / 60); }
  static void run(float seconds) {
    for (float t = 0; t < seconds; t += 1.f / 60) frame();
  }
  static void signInFirst() {
    gs().setNextSignIn(SignInStatus::Success);
    GooglePlayGame::AuthenticatePlayGame();
    run(0.5f);
    ASSERT_TRUE(GooglePlayGame::isAuthenticated());
  }
  // Text and colour of every toast under the UI root, oldest first.
  static std::vector<std::pair<std::string, gx::Color>> toasts() {
    std::vector<std::pair<std::string, gx::Color>> out;
    gx::GameObject* root = UIControl::root();
    if (!root) return out;
    for (auto& ch : root->children())
      if (ch->name() == "Toast" && ch->activeSelf())
        if (auto* t = ch->GetComponentInChildren<gx::Text>(true)) out.emplace_back(t->text, t->color());
    return out;
  }
  // A live screen of the stand-in's overlay, or null.
  static gx::GameObject* screen(const std::string& path) {
    ServiceOverlay* o = ServiceOverlay::current();
    gx::GameObject* go = o ? o->gameObject()->findChild(path) : nullptr;
    return go && !go->isPendingDestroy() ? go : nullptr;
  }
  static void press(const std::string& path) {
    gx::GameObject* b = screen(path);
    ASSERT_TRUE(b) << path;
    ASSERT_TRUE(gx::SendMessage(b, "Click")) << path;
  }
  static std::string textOf(const std::string& path) {
    gx::GameObject* go = screen(path);
    auto* t = go ? go->GetComponent<gx::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
};

TEST_F(GooglePlayGameTest, ShowRankingByIdWhileSignedOutOpensOnlyAfterSuccess) {
  struct Row {
    SignInStatus outcome;
    std::vector<std::string> opened;
  };
  const Row rows[] = {
      {SignInStatus::Success, {"leaderboard:easy"}}, {SignInStatus::Canceled, {}}, {SignInStatus::InternalError, {}}};
  for (const Row& r : rows) {
    gs().resetForTests();
    gs().setNextSignIn(r.outcome);
    GooglePlayGame::ShowRanking("easy");
    EXPECT_TRUE(gs().screensShown().empty()) << "not before the sign-in has answered";
    run(0.5f);
    EXPECT_EQ(gs().screensShown(), r.opened) << static_cast<int>(r.outcome);
    EXPECT_EQ(screen("LeaderboardScreen") != nullptr, !r.opened.empty()) << static_cast<int>(r.outcome);
    EXPECT_TRUE(toasts().empty()) << "no message for a failed or cancelled sign-in";
    if (gx::GameObject* s = screen("LeaderboardScreen")) gx::Destroy(s);
  }
}

TEST_F(GooglePlayGameTest, SignedInPlayerSeesTheScreensAtOnce) {
  signInFirst();
  GooglePlayGame::ShowRanking("easy");
  GooglePlayGame::ShowRanking();
  GooglePlayGame::ShowAchievementsUI();
  EXPECT_EQ(gs().screensShown(), (std::vector<std::string>{"leaderboard:easy", "leaderboards", "achievements"}));
  EXPECT_TRUE(screen("LeaderboardScreen"));
  EXPECT_TRUE(screen("AchievementScreen"));
  EXPECT_FALSE(screen("SignInSheet"));
}

TEST_F(GooglePlayGameTest, ButtonsBoundInDataReachTheOperations) {
  signInFirst();
  gx::GameObject* go = gx::GameObject::create("services");
  go->AddComponent<GooglePlayGame>()->AuthenticatAtStart = false;
  EXPECT_TRUE(gx::SendMessage(go, "ShowRanking", "hard"));
  EXPECT_TRUE(gx::SendMessage(go, "ShowRanking"));
  EXPECT_TRUE(gx::SendMessage(go, "ShowAchievementsUI"));
  EXPECT_FALSE(gx::SendMessage(go, "Unknown"));
  EXPECT_EQ(gs().screensShown(), (std::vector<std::string>{"leaderboard:hard", "leaderboards", "achievements"}));
}

TEST_F(GooglePlayGameTest, TheSignInSheetDecidesWhetherTheBoardOpens) {
  GooglePlayGame::ShowRanking("easy");
  run(0.5f);
  ASSERT_TRUE(screen("SignInSheet"));
  EXPECT_EQ(textOf("SignInSheet/Panel/Title"), "Sign in to Game Services");
  press("SignInSheet/Panel/Cancel");
  run(0.5f);
  EXPECT_FALSE(screen("SignInSheet"));
  EXPECT_TRUE(gs().screensShown().empty());
  EXPECT_FALSE(GooglePlayGame::isAuthenticated());
  EXPECT_TRUE(toasts().empty());

  GooglePlayGame::ShowRanking("easy");
  run(0.5f);
  press("SignInSheet/Panel/SignIn");
  run(0.5f);
  EXPECT_TRUE(GooglePlayGame::isAuthenticated());
  EXPECT_EQ(gs().screensShown(), std::vector<std::string>{"leaderboard:easy"});
  EXPECT_EQ(textOf("LeaderboardScreen/Panel/List/Line0"), "No scores yet");
  press("LeaderboardScreen/Panel/Close");
  frame();
  EXPECT_FALSE(screen("LeaderboardScreen"));
}

TEST_F(GooglePlayGameTest, ASheetThatGoesAwayUnansweredCountsAsCancelled) {
  GooglePlayGame::ShowRanking("easy");
  run(0.5f);
  ASSERT_TRUE(screen("SignInSheet"));
  gx::Destroy(screen("SignInSheet"));
  run(0.5f);
  EXPECT_TRUE(gs().screensShown().empty());
  EXPECT_FALSE(gs().signingIn()) << "the sign-in reported back";
  GooglePlayGame::ShowRanking("easy");
  run(0.5f);
  EXPECT_TRUE(screen("SignInSheet")) << "the next request asks again";
}

TEST_F(GooglePlayGameTest, FailedScoreReportShowsTheWhiteToast) {
  struct Row {
    bool signedInBefore;
    bool fail;
  };
  for (Row r : {Row{true, false}, Row{true, true}, Row{false, false}, Row{false, true}}) {
    SetUp();
    if (r.signedInBefore)
      signInFirst();
    else
      gs().setNextSignIn(SignInStatus::Success);
    gs().setScoreReportsFail(r.fail);
    GooglePlayGame::ReportScore("easy", std::int64_t{12});
    run(1.f);
    const std::string row = std::string(r.signedInBefore ? "signed in" : "signed out") + (r.fail ? ", failing" : "");
    if (r.fail) {
      EXPECT_EQ(toasts(), (std::vector<std::pair<std::string, gx::Color>>{{"Report Score Fail", gx::Color::white()}}))
          << row;
      EXPECT_EQ(gs().bestScore("easy"), std::nullopt) << row;
    } else {
      EXPECT_TRUE(toasts().empty()) << row;
      EXPECT_EQ(gs().bestScore("easy"), 12) << row;
    }
  }
}

TEST_F(GooglePlayGameTest, CancelledSignInBeforeAScoreReportIsSilent) {
  gs().setNextSignIn(SignInStatus::Canceled);
  GooglePlayGame::ReportScore("easy", 12);
  run(1.f);
  EXPECT_TRUE(toasts().empty());
  EXPECT_EQ(gs().bestScore("easy"), std::nullopt);
}

TEST_F(GooglePlayGameTest, AchievementsIncrementAddsTheStepsWithOrWithoutASignInFirst) {
  for (bool signedInBefore : {true, false}) {
    SetUp();
    if (signedInBefore)
      signInFirst();
    else
      gs().setNextSignIn(SignInStatus::Success);
    GooglePlayGame::AchievementsIncrement("climber", 3);
    run(0.5f);
    auto a = gs().achievement("climber");
    ASSERT_TRUE(a) << signedInBefore;
    EXPECT_EQ(a->steps, 3) << signedInBefore;
    EXPECT_FALSE(a->completed) << signedInBefore;
  }
}

TEST_F(GooglePlayGameTest, AchievementsUnlockReportsFullProgress) {
  gs().setNextSignIn(SignInStatus::Success);
  GooglePlayGame::AchievementsUnlock("first_win");
  run(0.5f);
  auto a = gs().achievement("first_win");
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->completed);
  EXPECT_EQ(a->percentCompleted, 100.0);
}

TEST_F(GooglePlayGameTest, AnswersAreDroppedOnceTheirOwnerIsDestroyed) {
  gx::GameObject* holder = gx::GameObject::create("dialog");
  Owner* owner = holder->AddComponent<Owner>();
  gs().setNextSignIn(SignInStatus::Success);
  GooglePlayGame::ShowRanking("easy", owner);
  GooglePlayGame::AchievementsIncrement("climber", 3, owner);
  gx::Destroy(holder);
  run(0.5f);
  EXPECT_TRUE(GooglePlayGame::isAuthenticated()) << "the sign-in itself completes";
  EXPECT_TRUE(gs().screensShown().empty());
  EXPECT_EQ(gs().achievement("climber"), std::nullopt);

  // Gone between the report and its answer: no toast either.
  holder = gx::GameObject::create("dialog");
  owner = holder->AddComponent<Owner>();
  gs().setScoreReportsFail(true);
  GooglePlayGame::ReportScore("easy", 5, owner);
  gx::Destroy(holder);
  run(0.5f);
  EXPECT_TRUE(toasts().empty());

  // Without an owner the wrapper owns them; resetting it drops them too.
  GooglePlayGame::ReportScore("easy", 5);
  GooglePlayGame::resetForTests();
  run(0.5f);
  EXPECT_TRUE(toasts().empty());
}

TEST_F(GooglePlayGameTest, StartActivatesAndSignsInSilentlyWithAPassingBanner) {
  gx::GameObject* go = gx::Instantiate(gx::Resources::loadTemplate("Pelmora/prefab/GooglePlayGame"));
  ASSERT_TRUE(go);
  ASSERT_TRUE(go->GetComponent<GooglePlayGame>());
  frame();
  EXPECT_TRUE(gs().activated());
  EXPECT_TRUE(gx::Social::hasActivatedPlatform());
  EXPECT_FALSE(screen("SignInSheet")) << "start-up never asks";
  run(0.5f);
  EXPECT_TRUE(GooglePlayGame::isAuthenticated());
  ASSERT_TRUE(screen("WelcomeBanner"));
  EXPECT_EQ(textOf("WelcomeBanner/Text"), "Signed in as Player");
  run(ServiceOverlay::kBannerSlide * 2 + ServiceOverlay::kBannerStay + 0.5f);
  EXPECT_FALSE(screen("WelcomeBanner")) << "the banner slides out by itself";
}

TEST_F(GooglePlayGameTest, WithoutAuthenticatAtStartOnlyActivates) {
  gx::GameObject* go = gx::GameObject::create("services");
  go->AddComponent<GooglePlayGame>()->AuthenticatAtStart = false;
  run(0.5f);
  EXPECT_TRUE(gs().activated());
  EXPECT_FALSE(GooglePlayGame::isAuthenticated());
  EXPECT_FALSE(screen("WelcomeBanner"));
}

TEST_F(GooglePlayGameTest, AuthenticatePlayGameOnTapAsksAndIgnoresTheOutcome) {
  GooglePlayGame::AuthenticatePlayGame();
  run(0.5f);
  EXPECT_TRUE(gs().activated());
  press("SignInSheet/Panel/Cancel");
  run(0.5f);
  EXPECT_FALSE(GooglePlayGame::isAuthenticated());
  EXPECT_TRUE(toasts().empty());
  EXPECT_TRUE(gs().screensShown().empty());
}

TEST_F(GooglePlayGameTest, TheSheetCoversTheGameAndTheBannerLetsTouchesThrough) {
  gx::Screen::setSize(720, 1280);
  gx::GameObject* cam = gx::GameObject::create("Main Camera");
  cam->setTag("MainCamera");
  cam->AddComponent<gx::Camera>();
  // A game button filling the screen under the scene's own canvas.
  gx::GameObject* b = gx::GameObject::create("play", UIControl::root());
  auto* rt = b->AddComponent<gx::RectTransform>();
  rt->setAnchors({0, 0}, {1, 1});
  rt->sizeDelta = {0, 0};
  b->AddComponent<gx::Image>();
  bool played = false;
  b->AddComponent<gx::Button>()->onClick.addListener(*b, [&] { played = true; });
  frame();
  auto tap = [](gx::Vec2 at) {
    gx::Input::injectPointer(at, true);
    frame();
    gx::Input::injectPointer(at, false);
    frame();
  };

  gx::GameObject::create("services")->AddComponent<GooglePlayGame>();
  run(0.5f);
  ASSERT_TRUE(screen("WelcomeBanner"));
  tap({360, 60});
  EXPECT_TRUE(played) << "the banner never takes a touch";

  gs().signOut();
  played = false;
  GooglePlayGame::ShowRanking("easy");
  run(0.5f);
  ASSERT_TRUE(screen("SignInSheet"));
  tap({360, 1200});
  EXPECT_FALSE(played) << "the dimmed backdrop takes the touch";
  EXPECT_TRUE(screen("SignInSheet"));
}

}  // namespace
