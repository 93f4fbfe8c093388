// The level editor scene played with real pointer events: placement rules, size, the written line, test play.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/board/GravenixData.h"
#include "game/editor/LevelEditor.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "game/sound/musicScript.h"

namespace gravenix {
namespace {

// Loads the real LevelEditor scene and builds levels in it by dragging palette pieces with pointer
// events. A drop passes through dragPiece and the editor's own placement rules; the tests then
// read the result from the container's children, the occupied grid, the JSON field and the verdict
// text. Cell positions are worked out from the board's current size, so the helpers keep working
// after the size buttons. Engine, input, clipboard and game state are reset before each test, as
// these are shared by the whole process.
class LevelEditorTest : public ::testing::Test {
 protected:
  LevelEditor* ed = nullptr;

  void SetUp() override {
    gx::Engine::reset();
    gx::Resources::clearCache();
    gx::Platform::reset();
    gx::Platform::setHeadless(true);
    gx::Clipboard::reset();
    GameData::resetForTests();
    GameManager::resetForTests();
    GravenixData::resetForTests();
    gx::Input::clear();
    gx::Screen::setSize(720, 1280);
    gx::installSceneFiles();
    // Opened directly, as with --scene LevelEditor: its music object must not go on to the main menu.
    musicScript::openMainMenuAtStart = false;
    ASSERT_TRUE(gx::Engine::get().loadSceneNow("LevelEditor"));
    frames(2);
    ed = LevelEditor::find();
    ASSERT_NE(ed, nullptr);
  }

  // The flag is static and outlives the fixture, so it is put back for whatever test runs next.
  void TearDown() override { musicScript::openMainMenuAtStart = true; }

  void frames(int n) {
    for (int i = 0; i < n; ++i) gx::Engine::get().step(1.f / 60);
  }
  gx::Camera* cam() { return gx::Camera::main(); }
  gx::Vec2 win(gx::Vec3 w) { return cam()->WorldToWindowPoint(w); }
  // The frame's width is fixed while the grid grows, so cells shrink as columns are added.
  float cell() const { return ed->frameWidth / static_cast<float>(ed->gridSizeX); }
  gx::Vec3 origin() { return ed->chessBoard->transform().position(); }
  // Indices outside the grid are allowed; tests use -1 or 7 to aim beside the board.
  gx::Vec3 cellAt(float x, float y) { return origin() + gx::Vec3{x, y, 0} * cell(); }

  // Presses 0.1 units inside the piece's lower-left corner and releases with that corner at `to`.
  void dragPiece(gx::GameObject* piece, gx::Vec3 to) {
    ASSERT_NE(piece, nullptr);
    const gx::Vec3 grip{0.1f, 0.1f, 0};
    gx::Vec3 from = piece->transform().position() + grip;
    gx::Input::injectPointer(win(from), true);
    frames(1);
    // The pointer is held down through four steps with a frame after each, so the editor sees a
    // drag and not a jump. At i = 4 the pointer is at to + grip, the point where it is then
    // released.
    for (int i = 1; i <= 4; ++i) {
      gx::Input::injectPointer(win(from + (to + grip - from) * (i / 4.f)), true);
      frames(1);
    }
    gx::Input::injectPointer(win(to + grip), false);
    // Lets the release be handled and a refused piece be removed before anything is counted.
    frames(2);
  }
  void drop(const char* palette, int x, int y) { dragPiece(gx::GameObject::Find(palette), cellAt(x, y)); }

  int pieces() { return ed->container->childCount(); }
  std::string field() { return ed->jsonField->text; }
  int occ(int x, int y) { return ed->occupied[x][y]; }
  int occupiedCount() {
    int n = 0;
    for (auto& col : ed->occupied)
      for (int v : col) n += v;
    return n;
  }
  std::string verdict() {
    // The search runs on its own thread; its answer shows in a later frame.
    for (int i = 0; i < 400; ++i) {
      // The text is read before any waiting, so the drop must already have replaced the old
      // verdict; the frames at the end of dragPiece give it time. Each retry both sleeps, to let
      // the search run, and steps a frame, to let its answer reach the text.
      std::string t = gx::GameObject::Find("txtVerdict")->GetComponent<gx::Text>()->text;
      if (t != "Solving...") return t;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      frames(1);
    }
    return "<no answer>";
  }
};

TEST_F(LevelEditorTest, PiecesFitInsideAFiveByFiveBoardOrAreDropped) {
  struct Case {
    const char* name;
    const char* palette;
    int x, y;
    bool placed;
  };
  const Case cases[] = {
      {"ThreeLongOnColumnThreeOverhangs", "blocks4", 3, 0, false},
      {"ThreeLongOnColumnTwoFits", "blocks4", 2, 0, true},
      {"ThreeTallOnRowThreeOverhangs", "blocks5", 0, 3, false},
      {"ThreeTallOnRowTwoFits", "blocks5", 0, 2, true},
      {"KeyOnTheLastColumnOverhangs", "blocks1", 4, 1, false},
      {"KeyOnTheTopRowFits", "blocks1", 3, 4, true},
      {"LeftOfTheBoard", "blocks2", -1, 0, false},
      {"BelowTheBoard", "blocks3", 1, -1, false},
  };
  // Cells a piece of each palette entry covers from its anchor.
  auto size = [](const std::string& palette) -> std::pair<int, int> {
    if (palette == "blocks4") return {3, 1};
    if (palette == "blocks5") return {1, 3};
    if (palette == "blocks3") return {1, 2};
    return {2, 1};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ed->clearAll();
    frames(1);
    drop(c.palette, c.x, c.y);
    EXPECT_EQ(pieces(), c.placed ? 1 : 0);
    const auto [w, h] = size(c.palette);
    EXPECT_EQ(occupiedCount(), c.placed ? w * h : 0);
    if (!c.placed) continue;
    for (int x = c.x; x < c.x + w; ++x)
      for (int y = c.y; y < c.y + h; ++y) EXPECT_EQ(occ(x, y), 1) << "cell " << x << "," << y;
    // A piece that went missing is one failed row, not a crash that hides the rows after it.
    gx::GameObject* piece = pieces() == 1 ? ed->container->child(0) : nullptr;
    if (!piece) {
      ADD_FAILURE() << "no placed piece to look at";
      continue;
    }
    gx::Vec3 at = piece->transform().position();
    EXPECT_NEAR(at.x, cellAt(c.x, c.y).x, 1e-3);
    EXPECT_NEAR(at.y, cellAt(c.x, c.y).y, 1e-3);
  }
}

TEST_F(LevelEditorTest, ADropOntoAPlacedPieceRemovesTheDroppedPiece) {
  drop("blocks2", 0, 0);
  ASSERT_EQ(pieces(), 1);
  drop("blocks3", 1, 0);  // its lower cell is the placed block's right cell
  EXPECT_EQ(pieces(), 1);
  EXPECT_EQ(ed->container->child(0)->name(), "new_blocks2");
  EXPECT_EQ(occ(0, 0) + occ(1, 0), 2);
  // The refused piece would also have covered (1, 1). That cell stays free, so a refusal leaves no
  // partial marks.
  EXPECT_EQ(occ(1, 1), 0);
  // Moving the placed piece onto another placed piece removes the moved one, and frees its old cells.
  drop("blocks5", 3, 0);
  ASSERT_EQ(pieces(), 2);
  // Cell (1, 0) belongs to blocks2. Of the five marked cells only its two remain, as the moved
  // piece's three are released.
  dragPiece(gx::GameObject::Find("new_blocks5"), cellAt(1, 0));
  EXPECT_EQ(pieces(), 1);
  EXPECT_EQ(occupiedCount(), 2);
}

TEST_F(LevelEditorTest, APlacedPieceDroppedOffTheBoardIsRemovedAndItsCellsFreed) {
  drop("blocks4", 1, 2);
  ASSERT_EQ(occupiedCount(), 3);
  // Row 7 lies above the five rows of the board.
  dragPiece(gx::GameObject::Find("new_blocks4"), cellAt(1, 7));
  EXPECT_EQ(pieces(), 0);
  EXPECT_EQ(occupiedCount(), 0);
  // A placed piece can also move to free cells; its old cells are freed.
  drop("blocks4", 0, 0);
  dragPiece(gx::GameObject::Find("new_blocks4"), cellAt(2, 3));
  EXPECT_EQ(occ(0, 0), 0);
  EXPECT_EQ(occ(2, 3) + occ(3, 3) + occ(4, 3), 3);
}

TEST_F(LevelEditorTest, SizeButtonsClearTheBoardWithinFiveToTwenty) {
  drop("blocks1", 0, 2);
  ASSERT_EQ(pieces(), 1);
  ed->plus();
  frames(1);
  EXPECT_EQ(ed->txtSize->text, "6");
  EXPECT_EQ(pieces(), 0);
  EXPECT_EQ(field(), LevelEditor::kRefused);
  EXPECT_EQ(ed->gridSizeX, 6);
  // The grid is rebuilt along with the size, so its column count has to follow gridSizeX.
  EXPECT_EQ(ed->occupied.size(), 6u);

  ed->Minus();
  // The first press goes from 6 to 5, the second meets the lower limit.
  ed->Minus();
  EXPECT_EQ(ed->txtSize->text, "5");
  // Twenty presses from 5 would give 25; the size stops at 20.
  for (int i = 0; i < 20; ++i) ed->plus();
  EXPECT_EQ(ed->txtSize->text, "20");
  frames(1);
  // At the largest size plus changes nothing, placed pieces included.
  drop("blocks1", 0, 0);
  ASSERT_EQ(pieces(), 1);
  ed->plus();
  frames(1);
  EXPECT_EQ(ed->txtSize->text, "20");
  EXPECT_EQ(pieces(), 1);
  EXPECT_EQ(occ(0, 0), 1);
}

TEST_F(LevelEditorTest, WithoutTheKeyBlockTheLineIsRefusedAndPlayDoesNothing) {
  drop("blocks2", 0, 0);
  drop("blocks3", 4, 1);
  ASSERT_EQ(pieces(), 2);
  EXPECT_EQ(field(), LevelEditor::kRefused);
  // A null tempLevel goes with the refused line, and play() then leaves both scenes as they were.
  EXPECT_TRUE(ed->tempLevel.is_null());
  ed->play();
  frames(2);
  // The editor's isTesting is true while the editor is showing and false during a test, the
  // reverse of the flag with the same name in GameData.
  EXPECT_TRUE(ed->isTesting);
  EXPECT_FALSE(ed->testScene->activeSelf());
  EXPECT_FALSE(GameData::getInstance().isTesting);
}

TEST_F(LevelEditorTest, TheKeyBlockIsListedFirstWithTheExitOnItsRow) {
  drop("blocks2", 0, 0);
  drop("blocks1", 1, 3);
  drop("blocks5", 4, 0);
  // The key block was dropped second but is written first; the others keep their drop order. The
  // exit's x is 5, one past the last column, and its y is the key's row.
  EXPECT_EQ(
      field(),
      "{\"b\":[{\"x\":1,\"y\":3,\"w\":2,\"h\":1},{\"x\":0,\"y\":0,\"w\":2,\"h\":1},{\"x\":4,\"y\":0,\"w\":1,\"h\":3}],"
      "\"e\":{\"x\":5,\"y\":3},\"w\":5,\"h\":5}");
  // A second key block is refused: nothing is added.
  drop("blocks1", 0, 4);
  EXPECT_EQ(pieces(), 3);
}

TEST_F(LevelEditorTest, PlaySwitchesToATestOfTheLevelAndEditSwitchesBack) {
  drop("blocks1", 0, 2);
  drop("blocks3", 3, 1);
  ASSERT_FALSE(ed->tempLevel.is_null());
  ed->play();
  frames(3);
  EXPECT_FALSE(ed->isTesting);
  EXPECT_EQ(ed->playText->text, "Edit");
  EXPECT_FALSE(ed->editorScene->activeSelf());
  GameData& gd = GameData::getInstance();
  EXPECT_TRUE(gd.isTesting);
  EXPECT_EQ(gd.testData, ed->tempLevel);
  gx::GameObject* grid = gx::GameObject::Find("gridContainer");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->childCount(), 3);  // two blocks and the exit marker
  EXPECT_EQ(grid->child(0)->name(), "1");
  EXPECT_EQ(gd.blockSizex, 5);

  ed->play();
  frames(1);
  EXPECT_TRUE(ed->isTesting);
  EXPECT_EQ(ed->playText->text, "Play");
  EXPECT_TRUE(ed->editorScene->activeSelf());
  EXPECT_EQ(pieces(), 2);
}

// Test play colours each piece as its palette piece, whatever its place in the board, and on the five-cell
// board, whose cells are the widest, the exit marker still ends inside the view.
TEST_F(LevelEditorTest, TestPlayKeepsThePaletteColoursAndTheExitOnScreen) {
  std::map<std::string, const gx::Sprite*> palette;
  for (const char* name : {"blocks1", "blocks2", "blocks3", "blocks4", "blocks5"})
    palette[std::string(name).substr(6)] = gx::GameObject::Find(name)->GetComponent<gx::SpriteRenderer>()->sprite.get();
  drop("blocks1", 0, 2);
  drop("blocks3", 3, 0);
  drop("blocks2", 0, 4);
  drop("blocks5", 4, 0);
  drop("blocks3", 2, 0);
  ASSERT_EQ(pieces(), 5);
  ed->play();
  frames(3);
  gx::GameObject* grid = gx::GameObject::Find("gridContainer");
  ASSERT_NE(grid, nullptr);
  int blocks = 0;
  const gx::Bounds view = cam()->viewBounds();
  for (int i = 0; i < grid->childCount(); ++i) {
    gx::GameObject* c = grid->child(i);
    auto* sr = c->GetComponent<gx::SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    SCOPED_TRACE(c->name());
    if (palette.count(c->name())) {
      ++blocks;
      EXPECT_EQ(sr->sprite.get(), palette[c->name()]);
    } else {
      EXPECT_LE(sr->bounds().max.x, view.max.x + 1e-3f);
      EXPECT_GT(sr->bounds().size().x, 0.f);
    }
  }
  EXPECT_EQ(blocks, 5);
}

TEST_F(LevelEditorTest, CopyPutsTheLevelLineOnTheClipboard) {
  ed->copyLevel();
  EXPECT_EQ(gx::Clipboard::lastCopied(), "");
  drop("blocks1", 0, 2);
  ed->copyLevel();
  EXPECT_EQ(gx::Clipboard::lastCopied(), field());
  EXPECT_EQ(gx::Clipboard::lastCopied().front(), '{');
  EXPECT_EQ(ed->copyText->text, "Copied");
  drop("blocks3", 4, 0);
  EXPECT_EQ(ed->copyText->text, "Copy line") << "a new line is not yet copied";
}

TEST_F(LevelEditorTest, TheVerdictTellsTheFewestMovesOrThatThereAreNone) {
  drop("blocks1", 0, 3);
  // The key lies on row 3 with nothing to its right, so one slide takes it to the exit.
  EXPECT_EQ(verdict(), "Solvable in 1 move");
  drop("blocks5", 3, 1);  // across the key's row: it must go down first
  // The bar covers rows 1 to 3 of column 3. One step down puts it on rows 0 to 2, clear of the
  // key's row.
  EXPECT_EQ(verdict(), "Solvable in 2 moves at best");
  drop("blocks4", 2, 0);  // under the bar, but it can slide left out of the way
  // The new piece covers columns 2 to 4 of row 0 and blocks the bar's way down. It has to slide
  // two cells left, to columns 0 to 2, before column 3 is free.
  EXPECT_EQ(verdict(), "Solvable in 3 moves at best");
  drop("blocks2", 0, 0);  // now it cannot, and every other place of the bar covers the key's row
  // Columns 0 and 1 of row 0 are now taken, so the long piece cannot move left. The bar is left
  // with rows 1 to 3 or 2 to 4, and both include row 3.
  EXPECT_EQ(verdict(), "Cannot be solved");
  ed->clearAll();
  EXPECT_EQ(verdict(), "");
}

TEST_F(LevelEditorTest, LeavingTheEditorEndsTheTestHandOver) {
  drop("blocks1", 0, 2);
  ed->play();
  frames(2);
  ASSERT_TRUE(GameData::getInstance().isTesting);
  gx::Engine::get().loadScene("Board");
  // The scene change happens within these frames; leaving the editor must clear both the flag and
  // the level, or the next board would still be set up for a test.
  frames(2);
  EXPECT_FALSE(GameData::getInstance().isTesting);
  EXPECT_TRUE(GameData::getInstance().testData.is_null());
}

}  // namespace
}  // namespace gravenix
