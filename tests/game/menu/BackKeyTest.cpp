// The back key over every dialog, sheet and panel of the game, and on every screen when none is open.
#include <functional>
#include <string>
#include <vector>

#include "game/menu/DailyDialog.h"
#include "game/menu/RankListOpener.h"
#include "game/menu/StatsDialog.h"
#include "game/play/TipPanel.h"
#include "shell/dialogs/DialogConfirm.h"
#include "shell/dialogs/DialogPause.h"
#include "shell/dialogs/DialogRate.h"
#include "shell/dialogs/DialogSetting.h"
#include "shell/language/BtnLanguage.h"
#include "shell/promo/DialogApps.h"
#include "shell/services/DialogRanking.h"
#include "shell/ui/BackKey.h"
#include "tests/game/menu/MenuFixture.h"

using namespace gravenix;

namespace {

class BackKeyTest : public gravenix::testing::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    launchToMainMenu();
  }
  void intoLevel() { playFromMainMenu(); }
  struct Layer {
    const char* name;                // the object that must be gone after one press
    std::function<void()> open;
  };
  static std::vector<Layer> dialogs() {
    return {
        {"DialogPause", [] { DialogPause::Show(); }},
        {"DialogSetting", [] { DialogSetting::Show(); }},
        {"DialogRankList", [] { openRankList(0); }},
        {"DialogRanking", [] { DialogRanking::ShowDialog(); }},
        {"DialogRate", [] { DialogRate::Show(); }},
        {"DialogLanguage", [] { BtnLanguage::Show(); }},
        {"DialogApps", [] { DialogApps::show(); }},
        {StatsDialog::kName, [] { StatsDialog::Show(); }},
        {DailyDialog::kName, [] { DailyDialog::Show(); }},
        {"DialogConfirm",
         [] { DialogConfirm::show("Need Login", std::string("text"), false, [] {}, nullptr); }},
    };
  }
  // Opens the layer, presses back once, and checks that exactly it went and the screen stayed.
  void expectClosedByOnePress(const Layer& l, const std::string& scene) {
    SCOPED_TRACE(l.name);
    l.open();
    frames(40);
    ASSERT_TRUE(find(l.name)) << "opened";
    backKey();
    frames(40);
    EXPECT_FALSE(find(l.name)) << "closed by one press";
    EXPECT_EQ(active(), scene) << "the screen's own action waited";
    EXPECT_FALSE(find("DialogConfirm") && std::string(l.name) != "DialogConfirm") << "no exit question stacked";
    EXPECT_TRUE(BackKey::layers().empty());
    EXPECT_EQ(gx::Time::timeScale(), 1);
  }
};

TEST_F(BackKeyTest, EveryDialogOverALevelClosesFirstThenTheLevelIsLeft) {
  intoLevel();
  for (const Layer& l : dialogs()) expectClosedByOnePress(l, "Game");
  // The hint panel slides away as its No would.
  auto* tips = find("TipPanel")->GetComponent<TipPanel>();
  tips->showTipPanel();
  frames(30);
  ASSERT_TRUE(tips->isShowed);
  backKey();
  frames(30);
  EXPECT_FALSE(tips->isShowed);
  EXPECT_EQ(active(), "Game");
  // Nothing open: the level is left for the level chooser.
  backKey();
  frames(10);
  EXPECT_EQ(active(), "LevelMenu");
}

TEST_F(BackKeyTest, StackedDialogsCloseTopFirst) {
  intoLevel();
  DialogPause::Show();
  frames(30);
  DialogSetting::Show();
  frames(30);
  DialogRanking::ShowDialog();
  frames(30);
  for (const char* name : {"DialogRanking", "DialogSetting", "DialogPause"}) {
    SCOPED_TRACE(name);
    backKey();
    frames(40);
    EXPECT_FALSE(find(name));
    EXPECT_EQ(active(), "Game");
  }
  EXPECT_TRUE(find("DialogPause") == nullptr && gx::Time::timeScale() == 1);
  backKey();
  frames(10);
  EXPECT_EQ(active(), "LevelMenu");
}

TEST_F(BackKeyTest, OnTheMainMenuDialogsAndTheLevelChooserCloseBeforeTheExitQuestion) {
  ASSERT_EQ(active(), "MainMenu");
  for (const Layer& l : dialogs()) expectClosedByOnePress(l, "MainMenu");
  // The level chooser slid in over the menu slides back out as its back button does.
  chooser()->showLevels();
  frames(80);
  ASSERT_NEAR(localX("all_level"), 0, 1);
  backKey();
  frames(80);
  EXPECT_NEAR(localX("all_mainMenu"), 0, 1);
  EXPECT_FALSE(find("DialogConfirm"));
  // Only now the screen's own answer: the exit question, which the next press answers No.
  backKey();
  frames(5);
  EXPECT_TRUE(find("DialogConfirm"));
  backKey();
  frames(40);
  EXPECT_FALSE(find("DialogConfirm"));
  EXPECT_EQ(active(), "MainMenu");
}

}  // namespace
