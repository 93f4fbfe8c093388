// The board builder's geometry and the drag behaviour driven by real pointer events in a headless scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/render/Graphic.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BlockOnMouseDrag.h"
#include "game/board/Board.h"
#include "game/board/Datas.h"
#include "game/board/EditorTest.h"
#include "game/board/GravenixData.h"
#include "game/board/TestGame.h"
#include "game/board/gravenix.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "game/puzzle/LevelParser.h"

using namespace gravenix;

namespace {
class BoardTest : public ::testing::Test {
 protected:
  gx::Camera* cam = nullptr;
  ::gravenix::gravenix* builder = nullptr;

  void SetUp() override {
    gx::Engine::reset();
    gx::Resources::clearCache();
    // Each case plays the same level afresh: the play a case before kept must not come back.
    gx::PlayerPrefs::DeleteAll();
    GameData::resetForTests();
    GameManager::resetForTests();
    GravenixData::resetForTests();
    gx::Input::clear();
    gx::Screen::setSize(720, 1280);
    auto* camGo = gx::GameObject::create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->transform().setPosition({0, 0, -10});
    cam = camGo->AddComponent<gx::Camera>();
    // A frame 6 units wide whose cells are 1 unit: the builder then places cell (x, y) at (x-3, y-3).
    auto* root = gx::GameObject::create("root");
    auto* frame = gx::GameObject::create("chessboard", root);
    frame->AddComponent<gx::RectTransform>()->sizeDelta = {6, 6};
    frame->AddComponent<gx::Image>();
    gx::GameObject::create("gridContainerori", root);
    builder = gx::GameObject::create("gravenix", root)->AddComponent<::gravenix::gravenix>();
    auto* cube = gx::GameObject::create("testCube");
    cube->AddComponent<gx::SpriteRenderer>();  // the hook shows the win in its colour
    cube->AddComponent<TestGame>();
  }

  // The line becomes the whole text of difficulty 0 and is read back as level index 0, so the
  // text, the difficulty and the index must all be set before init() runs.
  void level(const std::string& line) {
    gx::Resources::addText("gravenix/0", line + "\n");
    GameData::difficulty = 0;
    GameData::getInstance().cLevel = 0;
    builder->init();
    frames(2);
  }
  // Steps of a sixtieth of a second: 20 frames are a third of a second and 130 are a little over
  // two seconds.
  void frames(int n) {
    for (int i = 0; i < n; ++i) gx::Engine::get().step(1.f / 60);
  }
  // Looked up by name on every call, because a successful rebuild replaces the container and an
  // older pointer to it would be stale.
  gx::GameObject* grid() { return gx::GameObject::Find("gridContainer"); }
  // Children follow the order of the level's block list, so index 0 is the key block and the index
  // after the last block is the exit marker.
  gx::GameObject* block(int i) { return grid()->child(i); }
  // Pointer events are injected in window coordinates, while the tests think in world units.
  gx::Vec2 win(gx::Vec3 world) { return cam->WorldToWindowPoint(world); }
  // Presses at a world point, moves by dx, dy world units over a few frames and releases.
  void drag(gx::Vec3 from, float dx, float dy) {
    // The press gets a frame of its own before the pointer moves, so the block is picked up at the
    // point where it was grabbed.
    gx::Input::injectPointer(win(from), true);
    frames(1);
    for (int i = 1; i <= 4; ++i) {
      // Four equal steps: with dx = 2 the pointer stands at 0.5, 1, 1.5 and 2 units from the
      // press.
      gx::Input::injectPointer(win(from + gx::Vec3{dx, dy, 0} * (i / 4.f)), true);
      frames(1);
    }
    // The release is at the last move's point, so it adds no movement of its own.
    gx::Input::injectPointer(win(from + gx::Vec3{dx, dy, 0}), false);
    frames(1);
  }
  // The grid is indexed by column first, then by row.
  int occupied(int x, int y) { return GravenixData::getInstance().blockState[x][y]; }
};
}  // namespace

// Cell (x, y) lies at (x - 3, y - 3), so the key at (0, 2) is expected at (-3, -1) and the exit at
// (6, 2) at (3, -1), just past the last column. The block names are the digits of their types: 1
// for the key, 3 for the 1x2 block and 4 for the 3x1 block.
TEST_F(BoardTest, GeometryOfASixBySixBoardWithUnitCells) {
  level(
      R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":3,"y":1,"w":1,"h":2},{"x":1,"y":4,"w":3,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})");
  const GameData& gd = GameData::getInstance();
  ASSERT_TRUE(grid());
  EXPECT_NEAR(gd.tileWidth, 1, 1e-5);
  EXPECT_EQ(gd.startPos, (gx::Vec3{-3, -3, 0}));
  ASSERT_EQ(grid()->childCount(), 4);  // three blocks in level order, then the exit marker
  EXPECT_EQ(block(0)->name(), "1");
  EXPECT_EQ(block(1)->name(), "3");
  EXPECT_EQ(block(2)->name(), "4");
  gx::Vec3 key = block(0)->transform().position();
  EXPECT_NEAR(key.x, -3, 1e-5);
  EXPECT_NEAR(key.y, -1, 1e-5);
  gx::Vec3 exit = block(3)->transform().position();
  EXPECT_NEAR(exit.x, 3, 1e-5);
  EXPECT_NEAR(exit.y, -1, 1e-5);
  // The longer name keeps the exit marker apart from the blocks, which are named by a single
  // digit.
  EXPECT_GT(block(3)->name().size(), 2u);
  // The 1x2 block anchored at (3, 1) covers rows 1 and 2; row 0 below it must stay free.
  EXPECT_EQ(occupied(3, 1), 1);
  EXPECT_EQ(occupied(3, 2), 1);
  EXPECT_EQ(occupied(3, 0), 0);
}

TEST_F(BoardTest, RebuildingTwiceLeavesOneContainer) {
  level(R"({"b":[{"x":0,"y":2,"w":2,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})");
  // Two rebuilds without a frame between them: the second starts before the engine has stepped
  // past the first.
  builder->clear(true);
  builder->clear(true);
  frames(2);
  int containers = 0;
  // Counts root's children by name, because a lookup by name would return one container even if
  // two were left.
  for (auto& c : gx::GameObject::Find("root")->children()) containers += c->name() == "gridContainer";
  EXPECT_EQ(containers, 1);
}

TEST_F(BoardTest, ARefusedLevelIsLoggedAndTheBoardStaysAsItWas) {
  const std::string good =
      R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":3,"y":1,"w":1,"h":2}],"e":{"x":6,"y":2},"w":6,"h":6})";
  level(good);
  gx::Ref<gx::GameObject> container(grid());
  ASSERT_TRUE(container);
  auto cells = GravenixData::getInstance().blockState;
  struct Row {
    const char* what;
    std::string resource;  // the text of difficulty 0; level index 0 is built
    const char* reason;
  };
  const Row rows[] = {
      {"no key block, a square block",
       R"({"b":[{"x":0,"y":0,"w":1,"h":2},{"x":2,"y":2,"w":2,"h":2}],"e":{"x":6,"y":2},"w":6,"h":6})",
       "block 0 (the key block) must be 2x1"},
      {"overlapping blocks",
       R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":1,"y":1,"w":1,"h":2}],"e":{"x":6,"y":2},"w":6,"h":6})", "share cell"},
      {"a block off the board",
       R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":5,"y":5,"w":1,"h":3}],"e":{"x":6,"y":2},"w":6,"h":6})",
       "outside the board"},
      {"a word for a number", R"({"b":[{"x":"a","y":2,"w":2,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})",
       "must be a number"},
      {"not JSON", "{\"b\":[", "not valid JSON"},
      {"no such line", "", "does not exist"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    gx::Resources::addText("gravenix/0", r.resource.empty() ? std::string() : r.resource + "\n");
    GameData::getInstance().cLevel = r.resource.empty() ? 3 : 0;
    gx::Log::take();
    builder->init();
    frames(2);
    builder->clear(true);
    frames(2);
    EXPECT_TRUE(gx::Log::contains(r.reason));
    EXPECT_TRUE(gx::Log::contains("the board is left as it was"));
    EXPECT_EQ(grid(), container.get());
    EXPECT_EQ(grid()->childCount(), 3);
    EXPECT_EQ(GravenixData::getInstance().blockState, cells);
    EXPECT_EQ(GameData::getInstance().blockSizex, 6);
  }
  // The editor's test play checks its level before it touches the board.
  GameData& gd = GameData::getInstance();
  gd.testData = *gx::parseJson(R"({"b":[{"x":0,"y":2,"w":2,"h":1}],"e":{"x":7,"y":2},"w":6,"h":6})");
  gx::Log::take();
  auto* hook = gx::GameObject::create("editorTest");
  hook->SetActive(false);
  hook->AddComponent<EditorTest>();
  hook->SetActive(true);
  frames(2);
  EXPECT_TRUE(gx::Log::contains("exit must be at (6,2)"));
  EXPECT_FALSE(gd.isTesting);
  EXPECT_EQ(grid(), container.get());
  // A good line afterwards builds as usual.
  gx::Resources::addText("gravenix/0", good + "\n");
  GameData::getInstance().cLevel = 0;
  builder->clear(true);
  frames(2);
  EXPECT_FALSE(container);
  ASSERT_TRUE(grid());
  EXPECT_EQ(grid()->childCount(), 3);
}

TEST_F(BoardTest, ABuildReadsItsLevelOnce) {
  const std::string six =
      R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":3,"y":1,"w":1,"h":2}],"e":{"x":6,"y":2},"w":6,"h":6})";
  const std::string five =
      R"({"b":[{"x":1,"y":0,"w":2,"h":1},{"x":4,"y":1,"w":1,"h":2}],"e":{"x":5,"y":0},"w":5,"h":5})";
  level(six);  // the block and exit templates are files of their own, parsed at first use: both levels use these
  gx::Resources::addText("gravenix/0", six + "\n" + five + "\n");
  struct Way {
    const char* what;
    int cLevel;
    bool retry;
    std::size_t splits;  // of the level text
    int width;
  };
  const Way ways[] = {
      {"a new level text", 1, false, 1, 5},
      {"a retry", 1, true, 0, 5},
      {"another line of the same text", 0, true, 0, 6},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.what);
    GameData::getInstance().cLevel = w.cLevel;
    const std::size_t parses = puzzle::LevelParser::parses(), json = gx::parseJsonCalls(), splits = Datas::splits();
    w.retry ? builder->clear(true) : builder->init();
    frames(2);
    EXPECT_EQ(puzzle::LevelParser::parses() - parses, 1u);
    EXPECT_EQ(gx::parseJsonCalls() - json, 0u);
    EXPECT_EQ(Datas::splits() - splits, w.splits);
    EXPECT_EQ(Board::current().level().width, w.width);
    EXPECT_EQ(GameData::getInstance().blockSizex, w.width);
    ASSERT_TRUE(grid());
    EXPECT_EQ(grid()->childCount(), 3);
  }
  // The level just built costs no second read; any other level is read as asked.
  const std::size_t parses = puzzle::LevelParser::parses();
  EXPECT_EQ(builder->getPuzzle(0).pieces.size(), 2u);
  EXPECT_EQ(puzzle::LevelParser::parses(), parses);
  LevelEntity other = builder->getPuzzle(1);
  EXPECT_EQ(puzzle::LevelParser::parses(), parses + 1);
  ASSERT_EQ(other.pieces.size(), 2u);
  EXPECT_EQ(other.pieces[1]._x, 4);
  EXPECT_EQ(GameData::getInstance().blockSizex, 5);
}

TEST_F(BoardTest, ABuildThatCannotFinishLeavesTheOldBoard) {
  level(R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":3,"y":1,"w":1,"h":2}],"e":{"x":6,"y":2},"w":6,"h":6})");
  gx::Ref<gx::GameObject> container(grid());
  ASSERT_TRUE(container);
  const GameData& gd = GameData::getInstance();
  const puzzle::Level played = Board::current().level();
  const auto cells = GravenixData::getInstance().blockState;
  const float tileWidth = gd.tileWidth;
  const gx::Vec3 startPos = gd.startPos;
  // A 7 by 7 level with a bar and a pole: a half-built board would show in the record's sizes.
  const std::string seven =
      R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":2,"y":0,"w":3,"h":1},{"x":4,"y":4,"w":1,"h":3}],"e":{"x":7,"y":3},"w":7,"h":7})";
  auto drawsNothing = [](const char* path) {
    return std::make_shared<gx::Prefab>(gx::Prefab{path, *gx::parseJson(R"({"name":"empty","components":[]})")});
  };
  struct Row {
    const char* what;
    const char* path;
    std::shared_ptr<const gx::Prefab> tpl;
    const char* reason;
  };
  const Row rows[] = {
      {"a missing pole template", "gravenix/sprite/blocks5", nullptr, "no template 'gravenix/sprite/blocks5'"},
      {"a missing exit marker", "gravenix/sprite/exitarea", nullptr, "no template 'gravenix/sprite/exitarea'"},
      // Found only once the block is made, after the board in play has left the screen.
      {"a bar template that draws nothing", "gravenix/sprite/blocks4", drawsNothing("gravenix/sprite/blocks4"),
       "draws no sprite"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    gx::Resources::clearCache();
    gx::Resources::addTemplate(r.path, r.tpl);
    gx::Resources::addText("gravenix/0", seven + "\n");
    gx::Log::take();
    for (bool retry : {true, false}) {
      retry ? builder->clear(true) : builder->init();
      frames(2);
      EXPECT_TRUE(gx::Log::contains(r.reason));
      EXPECT_TRUE(gx::Log::contains("the board is left as it was"));
      int containers = 0;
      for (auto& c : gx::GameObject::Find("root")->children()) containers += c->name() == "gridContainer";
      EXPECT_EQ(containers, 1);
      EXPECT_EQ(grid(), container.get());
      EXPECT_TRUE(container->activeSelf());
      EXPECT_EQ(grid()->childCount(), 3);
      EXPECT_EQ(Board::current().level(), played);
      EXPECT_EQ(GravenixData::getInstance().blockState, cells);
      EXPECT_EQ(gd.blockSizex, 6);
      EXPECT_EQ(gd.exitPos, gx::Vec3(6, 2, 0));
      EXPECT_EQ(gd.tileWidth, tileWidth);
      EXPECT_EQ(gd.startPos, startPos);
    }
  }
  // With its templates back the same level builds, in place of the old board.
  gx::Resources::clearCache();
  gx::Resources::addText("gravenix/0", seven + "\n");
  builder->clear(true);
  frames(2);
  EXPECT_FALSE(container);
  ASSERT_TRUE(grid());
  EXPECT_EQ(grid()->childCount(), 4);
  EXPECT_EQ(gd.blockSizex, 7);
}

// The dragged block starts at column 0, which is x = -3. Pulled 1.4 cells it goes to column 1 (x =
// -2), pulled 1.6 to column 2 (x = -1). The tie at 2.5 also goes to column 2, the even neighbour.
TEST_F(BoardTest, ReleaseSnapsToTheNearestCellWithTiesToEven) {
  struct Case {
    float cells;
    float expectX;
  };
  for (Case c : {Case{2.5f, -1}, Case{1.4f, -2}, Case{1.6f, -1}}) {
    SetUp();
    level(R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":0,"y":1,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})");
    gx::GameObject* b = block(1);
    // A block's position is its lower left corner, so this offset grabs a 2x1 block in its middle.
    drag(b->transform().position() + gx::Vec3{1, 0.5f, 0}, c.cells, 0);
    // Gives the block time to come to rest before its place is read.
    frames(20);
    EXPECT_NEAR(b->transform().position().x, c.expectX, 1e-4) << c.cells;
  }
  // With the tie at 3.5 the even neighbour is the higher one, which together with 2.5 going down
  // to 2 rules out plain rounding up or down.
  SetUp();
  level(R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":1,"y":1,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})");
  drag(block(1)->transform().position() + gx::Vec3{1, 0.5f, 0}, 2.5f, 0);  // 3.5 cells from column 0: to 4
  frames(20);
  EXPECT_NEAR(block(1)->transform().position().x, 1, 1e-4);
  EXPECT_EQ(occupied(4, 1), 1);
  EXPECT_EQ(occupied(1, 1), 0);
}

// Each drag goes far past where the block may go; it stops at the first block in its way or at the edge,
// the cell it lands on is written to the grid and the cells it left are freed.
TEST_F(BoardTest, DragIsClampedByOtherBlocksAndTheEdge) {
  // Key (0,3); horizontal A (1,2)-(2,2); vertical B (4,2)-(4,3); long C (2,0)-(4,0); vertical D (2,4)-(2,5).
  const char* board = R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":1,"y":2,"w":2,"h":1},{"x":4,"y":2,"w":1,"h":2},)"
                      R"({"x":2,"y":0,"w":3,"h":1},{"x":2,"y":4,"w":1,"h":2}],"e":{"x":6,"y":3},"w":6,"h":6})";
  // Block numbers are indices into the level's list: 1 is A, 2 is B, 3 is C and 4 is D.
  struct Row {
    const char* name;
    int block;
    float dx, dy;      // world units = cells here
    int cellX, cellY;  // where it ends
  };
  const Row rows[] = {
      {"horizontal right into the vertical block", 1, 5, 0, 2, 2},
      {"horizontal left to the edge", 1, -9, 0, 0, 2},
      {"vertical down onto the long block", 2, 0, -9, 4, 1},
      {"vertical up to the top edge", 2, 0, 9, 4, 4},
      {"vertical down onto the horizontal block", 4, 0, -9, 2, 3},
      {"long block right to the edge", 3, 9, 0, 3, 0},
      {"long block left to the edge", 3, -9, 0, 0, 0},
      {"a sideways pull moves a vertical block only along y", 2, 3, 9, 4, 4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    level(board);
    gx::GameObject* b = block(r.block);
    // Blocks 2 and 4 are the vertical ones, and only block 3 is three cells long; both lines must
    // follow the level text above.
    const bool horizontal = r.block != 2 && r.block != 4;
    const int length = r.block == 3 ? 3 : 2;
    gx::Vec3 at = b->transform().position();
    // Adding 3 undoes the board's offset and gives the starting cell; rounding absorbs the float
    // error.
    int fromX = static_cast<int>(std::lround(at.x + 3)), fromY = static_cast<int>(std::lround(at.y + 3));
    // Half a unit each way is the middle of the anchor cell, which lies inside the block whichever
    // way it points.
    drag(at + gx::Vec3{0.5f, 0.5f, 0}, r.dx, r.dy);
    frames(20);
    EXPECT_NEAR(b->transform().position().x, r.cellX - 3, 1e-4);
    EXPECT_NEAR(b->transform().position().y, r.cellY - 3, 1e-4);
    for (int i = 0; i < length; ++i) {
      EXPECT_EQ(occupied(horizontal ? r.cellX + i : r.cellX, horizontal ? r.cellY : r.cellY + i), 1) << "cell " << i;
      int oldX = horizontal ? fromX + i : fromX, oldY = horizontal ? fromY : fromY + i;
      // A short slide can leave the block on some of its old cells. A going from column 1 to 2
      // leaves columns 1 and 2 for 2 and 3, so only column 1 has to be free afterwards.
      bool stillCovered = horizontal ? (oldX >= r.cellX && oldX < r.cellX + length && oldY == r.cellY)
                                     : (oldY >= r.cellY && oldY < r.cellY + length && oldX == r.cellX);
      if (!stillCovered) EXPECT_EQ(occupied(oldX, oldY), 0) << "left cell " << i;
    }
  }
}

// The winning anchor is column w - 2 = 4 in the key's row. Another 2x1 block reaching that cell
// must not lock the board, nor may the key when it is one column short.
TEST_F(BoardTest, OnlyTheKeyBlockOnTheWinCellWins) {
  level(R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":2,"y":3,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})");
  drag(block(1)->transform().position() + gx::Vec3{1, 0.5f, 0}, 2, 0);  // a type-2 block on the win cell
  frames(20);
  EXPECT_NEAR(block(1)->transform().position().x, 1, 1e-4);
  EXPECT_FALSE(GameData::getInstance().isLock);

  SetUp();
  level(R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":0,"y":1,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})");
  drag(block(0)->transform().position() + gx::Vec3{1, 0.5f, 0}, 3, 0);  // key at column 3: not yet
  frames(20);
  EXPECT_FALSE(GameData::getInstance().isLock);
  drag(block(0)->transform().position() + gx::Vec3{1, 0.5f, 0}, 1, 0);  // column 4 = w - 2
  // The board locks as soon as the key lands, while isWin has to wait until the exit slide is
  // over.
  frames(2);
  EXPECT_TRUE(GameData::getInstance().isLock);
  EXPECT_FALSE(GameData::getInstance().isWin);
  // 130 frames are about 2.17 seconds, just enough to outlast the slide.
  frames(130);  // the two-second exit slide, then the test hook hears the win
  EXPECT_TRUE(GameData::getInstance().isWin);
  // The board's right edge is at x = 3, so the key has slid out of it.
  EXPECT_GT(block(0)->transform().position().x, 3);
  EXPECT_EQ(gx::GameObject::Find("testCube")->GetComponent<gx::SpriteRenderer>()->color(), gx::Color::red())
      << "the test hook heard the win";
  // After the win nothing moves until the board is unlocked.
  gx::Vec3 before = block(1)->transform().position();
  // Row 1 is free to the right of this block, so only the lock can hold it in place.
  drag(before + gx::Vec3{1, 0.5f, 0}, 2, 0);
  frames(20);
  EXPECT_EQ(block(1)->transform().position(), before);
}

// This scene has no audio manager, so each sound asked for shows as one "dropped" line in the log.
static int dragSounds() {
  int n = 0;
  for (const gx::LogLine& l : gx::Log::take()) n += l.text.find("Shot(\"car move 2\")") != std::string::npos;
  return n;
}

TEST_F(BoardTest, TheDragSoundPlaysOnceInEveryDrag) {
  level(R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":0,"y":1,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})");
  gx::GameObject* b = block(1);
  // Drops the lines logged while the board was built, so that only the drags are counted.
  gx::Log::take();
  drag(b->transform().position() + gx::Vec3{1, 0.5f, 0}, 2, 0);
  frames(20);
  EXPECT_EQ(dragSounds(), 1) << "first drag";
  drag(b->transform().position() + gx::Vec3{1, 0.5f, 0}, 1, 0);
  frames(20);
  EXPECT_EQ(dragSounds(), 1) << "second drag";
  // The first two drags brought the block to column 3, so three cells back end at column 0, x =
  // -3.
  drag(b->transform().position() + gx::Vec3{1, 0.5f, 0}, -3, 0);
  frames(20);
  EXPECT_EQ(dragSounds(), 1) << "third drag";
  EXPECT_NEAR(b->transform().position().x, -3, 1e-4);
}

TEST_F(BoardTest, ALockedBoardIgnoresPressesButTheDragSoundStillPlaysOnce) {
  level(R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":0,"y":1,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})");
  // Locked after the build, so the board is complete and only the input is refused.
  GameData::getInstance().isLock = true;
  gx::GameObject* b = block(1);
  gx::Vec3 before = b->transform().position();
  gx::Log::take();
  gx::Input::injectPointer(win(before + gx::Vec3{1, 0.5f, 0}), true);
  frames(1);
  EXPECT_EQ(occupied(0, 1), 1);  // not lifted out of the grid
  for (int i = 1; i <= 4; ++i) {
    // Half a cell a frame, two cells in all; on an unlocked board the block would end at column 2.
    gx::Input::injectPointer(win(before + gx::Vec3{1 + 0.5f * i, 0.5f, 0}), true);
    frames(1);
  }
  gx::Input::injectPointer(win(before + gx::Vec3{3, 0.5f, 0}), false);
  frames(20);
  EXPECT_EQ(b->transform().position(), before);
  EXPECT_EQ(occupied(0, 1), 1);
  // The cell where the drag would have put the block stays free.
  EXPECT_EQ(occupied(2, 1), 0);
  EXPECT_EQ(dragSounds(), 1);  // on the first drag frame only
  // The release re-arms it, so the next drag, on an unlocked board, is heard.
  EXPECT_TRUE(b->GetComponent<BlockOnMouseDrag>()->CanPlaySound);
}

// The resource line has one block and its exit in row 3, the handed-over level has two blocks and
// its exit in row 2, so the child count and the exit position both show which one was built.
TEST_F(BoardTest, TheEditorsTestPlayBuildsTheHandedOverLevelNotTheResourceLine) {
  gx::Resources::addText("gravenix/0",
                         std::string(R"({"b":[{"x":0,"y":3,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})") + "\n");
  GameData& gd = GameData::getInstance();
  gd.testData =
      gx::Json::parse(R"({"b":[{"x":1,"y":2,"w":2,"h":1},{"x":4,"y":0,"w":1,"h":3}],"e":{"x":6,"y":2},"w":6,"h":6})");
  // A lock left from earlier play must be lifted when test play starts.
  gd.isLock = true;
  auto* hook = gx::GameObject::create("editorTest");
  hook->SetActive(false);
  hook->AddComponent<EditorTest>();
  hook->SetActive(true);
  frames(2);
  EXPECT_TRUE(gd.isTesting);
  EXPECT_FALSE(gd.isLock);
  ASSERT_TRUE(grid());
  EXPECT_EQ(grid()->childCount(), 3);
  // A 1x3 block is type 5.
  EXPECT_EQ(block(1)->name(), "5");
  EXPECT_EQ(gd.exitPos, (gx::Vec3{6, 2, 0}));
}
