// Enter with nothing focused presses the default button of the dialog on top, and only of that one.
#include <functional>
#include <string>

#include "game/menu/DailyDialog.h"
#include "game/menu/StatsDialog.h"
#include "shell/dialogs/DialogConfirm.h"
#include "shell/dialogs/DialogPause.h"
#include "shell/dialogs/DialogSetting.h"
#include "shell/ui/FocusWalk.h"
#include "tests/game/menu/MenuFixture.h"

using namespace gravenix;

namespace {

class DialogEnterTest : public gravenix::testing::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    launchToMainMenu();
  }
  void enter() {
    gx::Input::injectKey(gx::KeyCode::Return, true);
    frames(1);
    gx::Input::injectKey(gx::KeyCode::Return, false);
    frames(40);
  }
};

TEST_F(DialogEnterTest, EnterPressesTheDefaultOfTheDialogOnTop) {
  ASSERT_EQ(active(), "MainMenu");
  struct Case {
    const char* name;
    std::function<void()> open;
    const char* scene;  // where Enter leaves the player
  };
  const Case cases[] = {
      {StatsDialog::kName, [] { StatsDialog::Show(); }, "MainMenu"},
      {"DialogSetting", [] { DialogSetting::Show(); }, "MainMenu"},
      {DailyDialog::kName, [] { DailyDialog::Show(); }, "Game"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    frames(40);
    ASSERT_TRUE(find(c.name));
    ASSERT_EQ(FocusWalk::focused(), nullptr);
    enter();
    EXPECT_FALSE(find(c.name)) << "its default answered";
    EXPECT_EQ(active(), c.scene);
  }
}

TEST_F(DialogEnterTest, OnlyTheTopDialogAnswersAndAQuestionWaitsForAChoice) {
  playFromMainMenu();
  DialogPause::Show();
  frames(30);
  DialogSetting::Show();
  frames(30);
  enter();
  EXPECT_FALSE(find("DialogSetting")) << "the settings, on top, closed";
  EXPECT_TRUE(find("DialogPause")) << "the pause behind it did not resume";
  enter();
  EXPECT_FALSE(find("DialogPause")) << "then Enter resumes";
  EXPECT_EQ(gx::Time::timeScale(), 1);
  // A yes-or-no question has no default: Enter alone must not answer it, nor reach the pause under it.
  DialogPause::Show();
  frames(30);
  bool answered = false;
  DialogConfirm::show("Need Login", std::string("text"), false, [&answered] { answered = true; }, nullptr);
  frames(40);
  enter();
  EXPECT_TRUE(find("DialogConfirm"));
  EXPECT_TRUE(find("DialogPause"));
  EXPECT_FALSE(answered);
}

}  // namespace
