// The leaderboard dialog's sign-in prompt paths, its close, and the sign-in button's label.
#include "shell/services/DialogRanking.h"

#include "engine/social/LocalGameServices.h"
#include "engine/social/Social.h"
#include "engine/ui/Text.h"
#include "shell/dialogs/DialogConfirm.h"
#include "shell/dialogs/DialogConfirmControl.h"
#include "shell/links/Sevice.h"
#include "shell/services/GooglePlayGame.h"
#include "shell/services/LoginButton.h"
#include "shell/ui/UIControl.h"
#include "tests/shell/KitScene.h"

using namespace gravenix;

namespace {
class DialogRankingTest : public KitScene {
 protected:
  void SetUp() override {
    KitScene::SetUp();
    gx::LocalGameServices::Settings s;
    s.latency = 0;
    services().resetForTests(s);
    GooglePlayGame::resetForTests();
    Sevice::resetForTests();
    DialogRanking::setBoards({"board_easy", "board_medium", "board_hard"});
    bus();
    uiRoot()->setName("UI");  // as the scenes name it
    pools();
  }
  void TearDown() override {
    DialogRanking::resetForTests();
    Sevice::resetForTests();
    KitScene::TearDown();
  }
  static gx::LocalGameServices& services() { return gx::LocalGameServices::instance(); }
  static DialogRanking* dialog() {
    DialogRanking::ShowDialog();
    frame();
    gx::GameObject* d = UIControl::root()->findChild("DialogRanking");
    return d ? d->GetComponent<DialogRanking>() : nullptr;
  }
  static DialogConfirmControl* prompt() {
    gx::GameObject* d = UIControl::root()->findChild(DialogConfirm::kName);
    return d && !d->isPendingDestroy() ? d->GetComponent<DialogConfirmControl>() : nullptr;
  }
  static std::vector<std::string> toasts() {
    std::vector<std::string> out;
    for (auto& ch : UIControl::root()->children())
      if (ch->name() == "Toast" && ch->activeSelf()) out.push_back(ch->GetComponentInChildren<gx::Text>(true)->text);
    return out;
  }
};
}  // namespace

TEST_F(DialogRankingTest, ABoardButtonSignsInFirstWhenNeeded) {
  struct Case {
    const char* name;
    bool signedIn;
    std::optional<gx::SignInStatus> outcome;  // the prompt's sign-in; none: the prompt is not answered yes
    bool prompted;
    std::vector<std::string> screens;
    std::vector<std::string> toasts;
  };
  const std::vector<Case> cases = {
      {"signed in: the board at once", true, std::nullopt, false, {"leaderboard:board_medium"}, {}},
      {"signed out, login succeeds",
       false,
       gx::SignInStatus::Success,
       true,
       {"leaderboard:board_medium"},
       {"Connect successful"}},
      {"signed out, login cancelled", false, gx::SignInStatus::Canceled, true, {}, {"Connect failed"}},
      {"signed out, login fails", false, gx::SignInStatus::InternalError, true, {}, {"Connect failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gx::Engine::reset();
    gx::LocalGameServices::Settings s;
    s.latency = 0;
    services().resetForTests(s);
    bus();
    uiRoot()->setName("UI");  // as the scenes name it
    pools();
    if (c.signedIn) {
      services().setNextSignIn(gx::SignInStatus::Success);
      gx::Social::authenticateLocalUser({}, nullptr);
      run(0.1f);
      ASSERT_TRUE(GooglePlayGame::isAuthenticated());
    }
    DialogRanking* d = dialog();
    ASSERT_TRUE(d);
    EXPECT_TRUE(Sevice::isDialogRateShow);
    d->showLevelMedium();
    frame();
    EXPECT_EQ(prompt() != nullptr, c.prompted);
    if (c.prompted) {
      EXPECT_EQ(prompt()->title->text, "Need Login");
      EXPECT_EQ(prompt()->content->text, "You are not connect to Google Play Game. You need login frist.");
      EXPECT_FALSE(prompt()->buttonNo->activeSelf());
      EXPECT_FALSE(prompt()->buttonClose->activeSelf());
      services().setNextSignIn(*c.outcome);
      run(0.4f);
      prompt()->onConfirmPostYes();
      run(0.4f);
    }
    EXPECT_EQ(services().screensShown(), c.screens);
    EXPECT_EQ(toasts(), c.toasts);
    d->CloseClick();
    EXPECT_FALSE(Sevice::isDialogRateShow) << "the back key belongs to the game again";
    run(0.6f);
    EXPECT_FALSE(UIControl::root()->findChild("DialogRanking"));
  }
}

TEST_F(DialogRankingTest, TheLoginButtonLabelAndStateFollowTheSignIn) {
  for (bool signedIn : {false, true}) {
    SCOPED_TRACE(signedIn);
    if (signedIn) {
      services().setNextSignIn(gx::SignInStatus::Success);
      gx::Social::authenticateLocalUser({}, nullptr);
      run(0.1f);
    }
    gx::GameObject* go = gx::GameObject::create("login");
    auto* label = gx::GameObject::create("label", go)->AddComponent<gx::Text>();
    auto* button = go->AddComponent<gx::Button>();
    auto* login = go->AddComponent<LoginButton>();
    login->txt = label;
    login->btnLogin = button;
    frame();
    // The package's words, never their identifiers.
    EXPECT_EQ(label->text, std::string("Google Play Sign in: ") + (signedIn ? "Signed in" : "Sign-in failed") + "!");
    EXPECT_EQ(button->interactable, !signedIn);
  }
}
