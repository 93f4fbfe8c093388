// Watching the best solution: offered after a win above par, played from the start, stoppable, storing nothing.
#include "engine/input/Input.h"
#include "game/play/PlayTally.h"
#include "game/play/SolutionShow.h"
#include "game/progress/BestResult.h"
#include "game/progress/SavedPlay.h"
#include "game/progress/Statistics.h"
#include "shell/ui/BackKey.h"
#include "tests/game/play/MovesFixture.h"

using namespace gravenix;
using gx::PlayerPrefs;

namespace {
class SolutionShowTest : public ::gravenix::testing::MovesFixture {
 protected:
  SolutionShow* show = nullptr;
  gx::GameObject* bar = nullptr;
  gx::GameObject* offer = nullptr;
  void SetUp() override {
    MovesFixture::SetUp();
    BackKey::resetForTests();
    begin();
    gx::GameObject* panel = gx::GameObject::Find("gamePanel");
    panel->AddComponent<PlayTally>();
    bar = gx::GameObject::create("solutionBar", gx::GameObject::Find("all_game"));
    label("lb_solutionStep", bar);
    bar->SetActive(false);
    offer = button("btnSolution", panelWin->findChild("card"));
    offer->SetActive(false);
    show = panel->AddComponent<SolutionShow>();
    show->bar = bar;
    show->card = panelWin;
    show->offer = offer;
    frames(2);
  }
  // Five moves where three do: A down, up, down again, B down, the key out.
  void winAbovePar() {
    slide(1, 0, -2);
    slide(1, 0, 1);
    slide(1, 0, -1);
    slide(2, 0, -2);
    slide(0, 4, 0, false);
    frames(150);
  }
  gx::GameObject* card() { return panelWin->findChild("card"); }
  int at(int block) {
    const puzzle::Block& b = Board::current().level().blocks[static_cast<size_t>(block)];
    return b.horizontal() ? b.x : b.y;
  }
  // Whole seconds of game time in frames.
  void seconds(float s) { frames(static_cast<int>(s * 60) + 1); }
};
}  // namespace

// The offer follows the stars: a win in par has nothing to learn from it.
TEST_F(SolutionShowTest, OfferedAfterAWinAboveParOnly) {
  solveInPar();
  frames(150);
  ASSERT_TRUE(panelWin->activeSelf());
  EXPECT_FALSE(offer->activeSelf()) << "a win in par";
  show->showSolution();
  EXPECT_FALSE(show->showing()) << "the button is hidden, and its method does nothing either";

  main->OnReplayClick();
  frames(3);
  winAbovePar();
  ASSERT_TRUE(panelWin->activeSelf());
  EXPECT_TRUE(offer->activeSelf()) << "a win in five where three do";
}

// The board starts again from the level's start and the solver's moves follow one every step, through
// the drag's slide; the end is the key out, then the win card again, and the store is as the win left it.
TEST_F(SolutionShowTest, PlaysEveryMoveFromTheStartAndStoresNothing) {
  winAbovePar();
  const int best = PlayerPrefs::GetInt("best_0_0");
  const int stars = BestResult::stars(0, 0);
  const int movesTallied = PlayerPrefs::GetInt(Statistics::kMovesKey);
  ASSERT_EQ(best, 5);

  show->showSolution();
  ASSERT_TRUE(show->showing());
  EXPECT_EQ(show->total(), 3);
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_FALSE(card()->activeSelf()) << "the card makes room for the board";
  frames(3);
  EXPECT_EQ(Board::current().moves(), 0) << "rebuilt from the start";
  EXPECT_EQ(at(1), 2);
  EXPECT_EQ(text("lb_solutionStep"), "Best solution: move 0 of 3");

  // Nothing the player does moves the board meanwhile.
  EXPECT_FALSE(moves->undo());
  slide(3, 0, 1);
  EXPECT_EQ(Board::current().moves(), 0);

  seconds(SolutionShow::kStepSeconds);
  EXPECT_EQ(show->shown(), 1);
  EXPECT_EQ(Board::current().moves(), 1);
  EXPECT_EQ(text("lb_solutionStep"), "Best solution: move 1 of 3");
  seconds(2 * SolutionShow::kStepSeconds);
  EXPECT_EQ(show->shown(), 3);
  EXPECT_TRUE(Board::current().won());
  seconds(SolutionShow::kEndSeconds + 0.1f);
  EXPECT_FALSE(show->showing());
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_TRUE(card()->activeSelf()) << "the win card is back for Next, Replay and Menu";
  EXPECT_TRUE(panelWin->activeSelf());

  EXPECT_EQ(PlayerPrefs::GetInt("best_0_0"), best) << "watching is no win";
  EXPECT_EQ(BestResult::stars(0, 0), stars);
  EXPECT_EQ(PlayerPrefs::GetInt(Statistics::kMovesKey), movesTallied) << "the solver's moves are not the player's";
  EXPECT_FALSE(SavedPlay::inProgress(0, 0)) << "no resume entry";
  EXPECT_EQ(GameData::getInstance().bestScore, 1) << "no second win counted";
}

// The Stop button and the back key end it where it stands, both ways the same.
TEST_F(SolutionShowTest, StopAndTheBackKeyEndItHalfway) {
  for (bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "the back key" : "the Stop button");
    if (byBackKey) {
      main->OnReplayClick();
      frames(3);
    }
    winAbovePar();
    show->showSolution();
    frames(3);
    seconds(SolutionShow::kStepSeconds);
    ASSERT_EQ(show->shown(), 1);
    if (byBackKey)
      back();
    else
      show->stopSolution();
    EXPECT_FALSE(show->showing());
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_TRUE(card()->activeSelf());
    const int movesNow = Board::current().moves();
    seconds(3 * SolutionShow::kStepSeconds);
    EXPECT_EQ(Board::current().moves(), movesNow) << "no move after the stop";
    EXPECT_TRUE(panelWin->activeSelf()) << "the back key stopped the show, it did not leave the level";
    EXPECT_FALSE(SavedPlay::inProgress(0, 0));
  }
}
