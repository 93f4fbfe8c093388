// Starting over from the settings dialog: nothing is forgotten until the player says yes, then progress goes
// and the settings stay.
#include "engine/localize/Localize.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progress/BestResult.h"
#include "game/progress/DailyPuzzle.h"
#include "game/progress/GameRules.h"
#include "game/progress/SavedPlay.h"
#include "game/progress/Statistics.h"
#include "shell/dialogs/DialogPause.h"
#include "shell/dialogs/DialogSetting.h"
#include "tests/game/menu/MenuFixture.h"

using namespace gravenix;
using gx::PlayerPrefs;

namespace {

class StartOverTest : public gravenix::testing::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    forRealLaunch();
    // A player some way in: levels solved in two difficulties, a best result, hints spent, music off.
    solved(0, 12);
    solved(2, 3);
    BestResult::record(0, 4, 9, 6);
    PlayerPrefs::SetInt(GameManager::kTipRemain, 1);
    PlayerPrefs::SetInt(DailyPuzzle::solvedKey(DailyPuzzle::today()), 12);
    PlayerPrefs::SetInt(DailyPuzzle::solvedKey(DailyPuzzle::kEpoch), 9);
    PlayerPrefs::SetInt(DailyPuzzle::kLongestKey, 4);
    PlayerPrefs::SetInt(Statistics::kMovesKey, 345);
    PlayerPrefs::SetString(SavedPlay::key(1, 7), "kept play");
    PlayerPrefs::SetInt(GameManager::kMusicBG, 0);
    PlayerPrefs::SetInt(GameManager::kLanguageSaveFile, 15);
    open("Start");
    frames(10);
    menu()->OnClick(find("btnStart"));
    frames(40);
    ASSERT_EQ(active(), "Game");
    DialogPause::Show();
    frames(30);
    DialogSetting::Show();
    frames(30);
    ASSERT_TRUE(find("DialogSetting"));
  }
  static void press(const std::string& path) {
    gx::GameObject* g = find(path);
    ASSERT_TRUE(g) << path;
    g->GetComponent<gx::Button>()->onClick.invoke();
  }
  void askToStartOver() {
    press("DialogSetting/bg/btnStartOver");
    frames(30);
    ASSERT_TRUE(find("DialogConfirm")) << "the question is asked first";
  }
  static void expectProgressKept() {
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::levelKey(0, 11)), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::levelPassedKey(2)), 3);
    EXPECT_EQ(BestResult::bestMoves(0, 4), 9);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::kTipRemain), 1);
    EXPECT_EQ(DailyPuzzle::solvedMoves(DailyPuzzle::today()), 12);
    EXPECT_EQ(PlayerPrefs::GetInt(Statistics::kMovesKey), 345);
    EXPECT_EQ(GameData::getInstance().levelStates[0][11], 1);
  }
};

}  // namespace

TEST_F(StartOverTest, NoOrCloseOrBackKeepsEverything) {
  for (const char* answer : {"no", "back"}) {
    SCOPED_TRACE(answer);
    askToStartOver();
    expectProgressKept();
    if (std::string(answer) == "no")
      press("DialogConfirm/bg/buttonNo");
    else
      backKey();
    frames(40);
    EXPECT_FALSE(find("DialogConfirm"));
    EXPECT_EQ(active(), "Game");
    expectProgressKept();
  }
}

TEST_F(StartOverTest, YesForgetsTheProgressKeepsTheSettingsAndGoesToTheMainMenu) {
  askToStartOver();
  press("DialogConfirm/bg/buttonYes");
  frames(40);
  EXPECT_EQ(active(), "MainMenu");
  gx::GameObject* toast = find("Toast/Text");
  ASSERT_TRUE(toast) << "the menu says what happened";
  EXPECT_EQ(toast->GetComponent<gx::Text>()->text, gx::Localize::text("ProgressCleared"));
  for (auto [d, i] : {std::pair{0, 0}, {0, 11}, {2, 2}}) {
    EXPECT_FALSE(PlayerPrefs::HasKey(GameManager::levelKey(d, i)));
    EXPECT_EQ(GameData::getInstance().levelStates[d][i], 0);
  }
  EXPECT_FALSE(PlayerPrefs::HasKey(GameManager::levelPassedKey(0)));
  EXPECT_FALSE(PlayerPrefs::HasKey(BestResult::movesKey(0, 4)));
  EXPECT_FALSE(PlayerPrefs::HasKey(BestResult::starsKey(0, 4)));
  for (int day : {DailyPuzzle::kEpoch, DailyPuzzle::today()}) EXPECT_EQ(DailyPuzzle::solvedMoves(day), 0);
  EXPECT_EQ(DailyPuzzle::longestStreak(), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey(Statistics::kMovesKey));
  EXPECT_FALSE(PlayerPrefs::HasKey(SavedPlay::key(1, 7))) << "a level left mid-play is not resumed";
  EXPECT_EQ(GameData::getInstance().levelPass, std::vector<int>(GameData::difficultyCount(), 0));
  EXPECT_EQ(GameData::getInstance().tipRemain, GameRules::get().startHints);
  EXPECT_EQ(GameManager::getTipRemain(), GameRules::get().startHints);
  // Settings are not progress.
  EXPECT_EQ(PlayerPrefs::GetInt(GameManager::kMusicBG, 1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(GameManager::kLanguageSaveFile), 15);
}
