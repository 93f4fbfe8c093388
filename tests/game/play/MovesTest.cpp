// Moves, par, stars, undo and the play feedback on the game panel, and the faults mended beside them.
#include <functional>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/PlayerPrefs.h"
#include "game/board/BlockOnMouseDrag.h"
#include "game/board/Board.h"
#include "game/play/BuyHintPanel.h"
#include "game/play/MovePanel.h"
#include "game/progress/BestResult.h"
#include "shell/ui/UIControl.h"
#include "tests/game/play/MovesFixture.h"

using namespace gravenix;
using ::gravenix::testing::expectNear;
using ::gravenix::testing::kKeyAndThree;
using gx::PlayerPrefs;

namespace {
class MovesTest : public ::gravenix::testing::MovesFixture {};

}  // namespace

TEST_F(MovesTest, TheCounterCountsReleasesOnAnotherCellOnly) {
  begin();
  EXPECT_EQ(text("lb_moves"), "0");
  EXPECT_EQ(text("lb_par"), "3");
  EXPECT_EQ(text("lb_difficulty"), "Easy");  // the package's word, in the player's language
  struct Case {
    const char* name;
    int block;
    float dx, dy;
    int moves;
  };
  const Case cases[] = {
      {"A nudged a third of a cell and let go", 1, 0, -0.3f, 0},
      {"A pressed and let go without moving", 1, 0, 0, 0},
      {"the key pushed against A", 0, 2, 0, 0},
      {"C pushed against the bottom edge", 3, 0, -2, 0},
      {"A down two rows", 1, 0, -2, 1},
      {"B down two rows", 2, 0, -2, 2},
      {"C up a third of a cell", 3, 0, 0.3f, 2},
      {"C up three rows", 3, 0, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    slide(c.block, c.dx, c.dy);
    EXPECT_EQ(Board::current().moves(), c.moves);
    EXPECT_EQ(text("lb_moves"), std::to_string(c.moves));
  }
}

TEST_F(MovesTest, UndoTakesBackEveryMoveDownToTheStart) {
  begin();
  std::vector<gx::Vec3> start = positions();
  // The level is kept beside the positions because undo has to restore both the model and the
  // pictures.
  puzzle::Level level = Board::current().level();
  slide(1, 0, -2);
  slide(2, 0, -2);
  slide(3, 0, 3);
  EXPECT_EQ(text("lb_moves"), "3");
  for (int left = 2; left >= 0; --left) {
    SCOPED_TRACE("undo to " + std::to_string(left));
    // Each undo gets time to come to rest before the next, since undo is refused during a snap
    // slide.
    EXPECT_TRUE(moves->undo());
    frames(15);
    EXPECT_EQ(text("lb_moves"), std::to_string(left));
  }
  expectNear(positions(), start);
  EXPECT_EQ(Board::current().level(), level);
  // The grid agrees with the pictures again: A can go down two rows as at the start.
  EXPECT_EQ(GravenixData::getInstance().blockState[2][3], 1);
  // C's move up covered rows 3-5 of column 4, so this cell is empty again only if that move was
  // taken back in the grid too.
  EXPECT_EQ(GravenixData::getInstance().blockState[4][3], 0);
  EXPECT_FALSE(moves->undo());
  EXPECT_TRUE(toasted("Nothing to undo"));
  slide(1, 0, -2);  // and the level plays on from there
  EXPECT_EQ(Board::current().moves(), 1);
}

TEST_F(MovesTest, UndoIsRefusedOrItsHistoryClearedWhereItMustBe) {
  struct Case {
    const char* name;
    std::function<void()> after;  // what happens after A's move
    int movesLeft;                // what the counter says after the refused undo
  };
  // A hint ends the history but keeps the count at 1; its first use takes away A, the very block
  // that moved. A retry starts the count again at 0. An open panel merely blocks undo.
  const Case cases[] = {
      {"during the snap slide", [] {}, 1},
      {"after a hint",
       [this] {
         // The snap slide has to end first, or the refusal could come from the slide rather than
         // from the hint.
         frames(15);
         tips->showTipPanel();
         frames(15);
         tips->yesHandler();
         frames(15);
       },
       1},
      {"after a retry",
       [this] {
         frames(15);
         main->OnRetryClick();
         frames(3);
       },
       0},
      {"while the hint panel is open",
       [this] {
         frames(15);
         tips->showTipPanel();
         frames(15);
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // The stock is stored between SetUp and begin, so that the level starts with three hints.
    PlayerPrefs::SetInt("tipRemain", 3);
    begin();
    // Left unsettled so that the first case, which does nothing more, tries undo in the middle of
    // the slide.
    slide(1, 0, -2, false);
    c.after();
    EXPECT_FALSE(moves->undo());
    frames(15);
    EXPECT_EQ(Board::current().moves(), c.movesLeft);
  }
}

TEST_F(MovesTest, AWinInParIsStoredWhenDecidedWithThreeStarsAndAWorseOneKeepsTheBest) {
  begin(3);
  solveInPar();
  // Decided, and the exit slide has 2 s to go: the result is already in the store.
  EXPECT_EQ(PlayerPrefs::GetInt("gravenix_0_0"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("levelPassed0"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("best_0_0"), 3);
  EXPECT_EQ(BestResult::stars(0, 0), 3);
  EXPECT_FALSE(moves->undo());  // undo after the win does nothing
  frames(150);
  ASSERT_TRUE(panelWin->activeSelf());
  for (const char* s : {"s1", "s2", "s3"}) EXPECT_EQ(tintOf(s), 1.f) << s;
  EXPECT_EQ(text("lb_winMoves"), "Moves: 3  ·  Par: 3  ·  Best: 3");
  EXPECT_EQ(GameData::getInstance().bestScore, 1);  // the end of the slide stores nothing twice

  // The same level again in five moves: two stars shown, the best kept.
  main->OnContinueEventHandler();
  GameData::getInstance().cLevel = 0;
  main->OnRetryClick();
  frames(3);
  slide(1, 0, -2);
  slide(1, 0, 1);
  slide(2, 0, -2);
  slide(0, 1, 0);
  slide(0, 3, 0, false);
  frames(150);
  ASSERT_TRUE(panelWin->activeSelf());
  EXPECT_EQ(tintOf("s1"), 1.f);
  EXPECT_EQ(tintOf("s2"), 1.f);
  EXPECT_LT(tintOf("s3"), 1.f);
  EXPECT_EQ(main->lastStars(), 2);
  EXPECT_EQ(text("lb_winMoves"), "Moves: 5  ·  Par: 3  ·  Best: 3");
  EXPECT_EQ(PlayerPrefs::GetInt("best_0_0"), 3);
  EXPECT_EQ(BestResult::stars(0, 0), 3);
}

TEST_F(MovesTest, TheHeldBlockIsHighlightedUntilItIsLetGo) {
  begin();
  BlockOnMouseDrag* a = drag(1);
  auto* sr = a->gameObject()->GetComponent<gx::SpriteRenderer>();
  // Taken before the press, as the measure for both the enlarged and the restored size.
  gx::Vec3 scale = a->transform().localScale();
  float tw = GameData::getInstance().tileWidth;
  gx::Input::injectPointer(cam->WorldToWindowPoint(a->transform().position() + gx::Vec3{0.5f, 0.5f, 0} * tw), true);
  frames(2);
  EXPECT_TRUE(a->held());
  EXPECT_LT(sr->stateTint.b, 1.f);
  EXPECT_GT(a->transform().localScale().x, scale.x);
  gx::Input::injectPointer(cam->WorldToWindowPoint(a->transform().position() + gx::Vec3{0.5f, 0.5f, 0} * tw), false);
  frames(40);
  EXPECT_FALSE(a->held());
  EXPECT_EQ(sr->stateTint.b, 1.f);
  EXPECT_NEAR(a->transform().localScale().x, scale.x, 1e-4);
}

TEST_F(MovesTest, PressesThatCannotDoAnythingAnswerWithAToast) {
  struct Case {
    const char* name;
    std::function<void()> press;
    const char* toast;
  };
  const Case cases[] = {
      {"a hint with only the key left",
       [this] {
         for (int i = 0; i < 3; ++i) {
           tips->showTipPanel();
           frames(15);
           tips->yesHandler();
           frames(15);
         }
         tips->showTipPanel();
         frames(15);
         EXPECT_FALSE(tips->isShowed);
       },
       "Only the key block is left"},
      {"yes with no hints left",
       [this] {
         GameData::getInstance().tipRemain = 0;
         tips->showTipPanel();
         frames(15);
         tips->yesHandler();
         frames(15);
         EXPECT_TRUE(panelBuy->activeSelf());  // and the obtain-hints panel still opens
       },
       "No hints left"},
      {"the win that completes a difficulty",
       [this] {
         auto& states = GameData::getInstance().levelStates[1];
         std::fill(states.begin() + 1, states.end(), 1);
         solveInPar();
         frames(150);
       },
       "Medium complete!"},
      {"next on the last level",
       [this] {
         solveInPar();
         frames(150);
         main->OnContinueEventHandler();
       },
       "Try Advanced next"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PlayerPrefs::SetInt("tipRemain", 3);
    begin(50, 1, std::string(c.name) == "next on the last level" ? 49 : 0);
    c.press();
    EXPECT_TRUE(toasted(c.toast));
  }
}

TEST_F(MovesTest, TheBackKeyClosesTheOpenPanelFirstAndLeavesAWonLevel) {
  struct Case {
    const char* name;
    std::function<void()> open;
    std::function<bool()> closed;
    bool leaves;  // the first press already leaves the level: what is open is no layer of its own
  };
  const Case cases[] = {
      {"the hint panel",
       [this] {
         tips->showTipPanel();
         frames(15);
       },
       [this] {
         frames(15);
         return !tips->isShowed && !GameData::getInstance().isLock;
       },
       false},
      {"the obtain-hints panel",
       [this] {
         panelBuy->SetActive(true);
         GameData::getInstance().isLock = true;
       },
       [this] { return !panelBuy->activeSelf() && !GameData::getInstance().isLock; }, false},
      // The win card is the level's end, not a dialog over it: back leaves for the menu as from the level,
      // where it used to act as Next.
      {"the win panel",
       [this] {
         solveInPar();
         frames(150);
       },
       [this] { return GameData::getInstance().cLevel == 0; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    begin(3);
    c.open();
    gx::Log::take();
    back();
    EXPECT_TRUE(c.closed());
    if (c.leaves) {
      EXPECT_TRUE(gx::Log::contains("MainMenu"));
      continue;
    }
    EXPECT_FALSE(gx::Log::contains("MainMenu"));
    EXPECT_TRUE(grid());
    back();  // with none open, the back key leaves as before
    EXPECT_TRUE(gx::Log::contains("MainMenu"));
  }
}

// Each sequence below showed a fault before it was mended.
TEST_F(MovesTest, TwoQuickYesPressesDuringTheHideSlideSpendOneHint) {
  PlayerPrefs::SetInt("tipRemain", 3);
  begin();
  tips->showTipPanel();
  frames(15);
  tips->yesHandler();
  // Two frames are too few for the panel to finish hiding, so the second press lands within the
  // slide.
  frames(2);
  tips->yesHandler();  // the panel is still sliding out
  frames(15);
  EXPECT_EQ(GameData::getInstance().tipRemain, 2);
  EXPECT_EQ(PlayerPrefs::GetInt("tipRemain"), 2);
  EXPECT_EQ(grid()->childCount(), 4);  // key, two blocks, exit
}

TEST_F(MovesTest, TheHintsLeftLabelKeepsCountingAfterAHint) {
  PlayerPrefs::SetInt("tipRemain", 3);
  begin();
  tips->showTipPanel();
  // Longer than the 21 frames within which the label is expected to catch up with the stock.
  frames(25);
  EXPECT_EQ(text("lb_notip"), "tipRemain 3");
  tips->yesHandler();
  frames(15);
  tips->showTipPanel();
  frames(25);
  EXPECT_EQ(text("lb_notip"), "tipRemain 2");
}

TEST_F(MovesTest, ADragOnALockedBoardLeavesTheNextDragItsSound) {
  begin();
  BlockOnMouseDrag* a = drag(1);
  GameData::getInstance().isLock = true;
  slide(1, 0, -2);
  // The ignored drag must not use up this flag, or the next real drag would make no sound.
  EXPECT_TRUE(a->CanPlaySound);
  EXPECT_EQ(Board::current().moves(), 0);
  GameData::getInstance().isLock = false;
  gx::Log::take();
  slide(1, 0, -2);
  EXPECT_EQ(Board::current().moves(), 1);
  EXPECT_TRUE(gx::Log::contains("car move 2"));
}

TEST_F(MovesTest, AWinSurvivesTheSceneEndingDuringTheExitSlide) {
  begin();
  solveInPar();
  // Half a second leaves the slide unfinished, so the values read below cannot come from anything
  // done at its end.
  frames(30);
  gx::Engine::reset();  // the game closes half a second into the slide
  EXPECT_EQ(PlayerPrefs::GetInt("gravenix_0_0"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("levelPassed0"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("best_0_0"), 3);
}

TEST_F(MovesTest, TheHintPanelShieldsTheButtonsUnderItWhileItIsUp) {
  begin();
  EXPECT_FALSE(shield->activeSelf());
  tips->showTipPanel();
  // Checked with no frame in between: the shield has to be up as soon as the panel starts sliding
  // in, not when it arrives.
  EXPECT_TRUE(shield->activeSelf());
  frames(15);
  tips->noHandler();
  // The shield is checked again after the slide out has had time to end.
  frames(15);
  EXPECT_FALSE(shield->activeSelf());
}
