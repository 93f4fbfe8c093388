// The occupancy grid: resets, block writes and the sliding range of each block type.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/board/GravenixData.h"
#include "game/progress/GameData.h"

using namespace gravenix;

namespace {
struct Cell {
  int x, y;
};

// The grid takes its size from GameData, so both singletons are reset before each test.
class GravenixDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameData::resetForTests();
    GravenixData::resetForTests();
    gx::Log::take();
  }
  GravenixData& grid() { return GravenixData::getInstance(); }
  // The size must be set before resetBlocks(), which reads it. The taken cells are then written
  // without a bounds check, so they have to lie on the board.
  void board(int w, int h, std::initializer_list<Cell> taken = {}) {
    GameData::getInstance().blockSizex = w;
    GameData::getInstance().blockSizey = h;
    grid().resetBlocks();
    for (Cell c : taken) grid().blockState[c.x][c.y] = 1;
  }
  // Lists the taken cells column by column with rows rising, so the expected lists must be in that
  // order too.
  std::vector<std::pair<int, int>> occupied() {
    std::vector<std::pair<int, int>> out;
    for (size_t x = 0; x < grid().blockState.size(); ++x)
      for (size_t y = 0; y < grid().blockState[x].size(); ++y)
        if (grid().blockState[x][y]) out.emplace_back(static_cast<int>(x), static_cast<int>(y));
    return out;
  }
};
}  // namespace

// The second board has another shape and must keep nothing of the first, not even its taken cell.
TEST_F(GravenixDataTest, ResetGivesAFreeGridOfTheLevelsSize) {
  board(6, 6, {{2, 2}});
  board(4, 7);
  ASSERT_EQ(grid().blockState.size(), 4u);
  for (const auto& column : grid().blockState) EXPECT_EQ(column, std::vector<int>(7, 0));
  EXPECT_EQ(&grid(), &GravenixData::getInstance());
}

// The two results are the lowest and highest anchor the block can slide to: columns for types 1, 2
// and 4, rows for 3 and 5. A type 2 block at column 2 between taken columns 0 and 4 covers columns
// 2 and 3, so it can go to 1 but no further right than 2.
TEST_F(GravenixDataTest, SlidingRanges) {
  struct Row {
    const char* what;
    int w, h;
    std::vector<Cell> taken;
    int type, tx, ty;
    int left, right;
  };
  const Row rows[] = {
      {"type 2 on an empty board", 6, 6, {}, 2, 1, 3, 0, 4},
      {"type 2 against a block on its left", 6, 6, {{0, 3}}, 2, 1, 3, 1, 4},
      {"type 2 between two blocks", 6, 6, {{0, 3}, {4, 3}}, 2, 2, 3, 1, 2},
      {"key block stops at the board's edge", 6, 6, {}, 1, 0, 2, 0, 4},
      {"type 4 against a block on its right", 6, 6, {{4, 0}}, 4, 0, 0, 0, 1},
      {"type 4 at the last anchor", 6, 6, {}, 4, 3, 5, 0, 3},
      {"type 3 with nothing above", 6, 6, {}, 3, 2, 0, 0, 4},
      {"type 3 under a block", 6, 6, {{2, 3}}, 3, 2, 0, 0, 1},
      {"type 3 above a block", 6, 6, {{2, 1}}, 3, 2, 3, 2, 4},
      {"type 5 bound by the height, not the width", 4, 6, {}, 5, 0, 0, 0, 3},
      {"other types never move", 6, 6, {}, 7, 2, 2, 0, 0},
      {"anchor left of the board", 6, 6, {}, 2, -1, 3, 0, 4},
      {"anchor beyond the last possible one", 6, 6, {}, 2, 5, 3, 0, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // Done by hand instead of through board(), whose initializer list cannot be made from a row's
    // vector.
    GameData::getInstance().blockSizex = r.w;
    GameData::getInstance().blockSizey = r.h;
    grid().resetBlocks();
    for (Cell c : r.taken) grid().blockState[c.x][c.y] = 1;
    EXPECT_EQ(grid().getleft(r.type, r.tx, r.ty), r.left);
    EXPECT_EQ(grid().getright(r.type, r.tx, r.ty), r.right);
  }
}

// Types 1 and 2 cover two cells across, 3 two upward, 4 three across and 5 three upward; the other
// numbers tried here cover just the anchor.
TEST_F(GravenixDataTest, BlockWritesCoverTheTypesCells) {
  struct Row {
    int type, tx, ty;
    std::vector<std::pair<int, int>> cells;
  };
  const Row rows[] = {
      {1, 4, 2, {{4, 2}, {5, 2}}},
      {2, 0, 0, {{0, 0}, {1, 0}}},
      {3, 1, 4, {{1, 4}, {1, 5}}},
      {4, 3, 5, {{3, 5}, {4, 5}, {5, 5}}},
      {5, 5, 0, {{5, 0}, {5, 1}, {5, 2}}},
      {0, 2, 3, {{2, 3}}},
      {9, 5, 5, {{5, 5}}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.type);
    board(6, 6);
    grid().setBlockState(r.type, r.tx, r.ty, 1);
    EXPECT_EQ(occupied(), r.cells);
    // Writing 0 with the same arguments must free exactly the cells that were taken.
    grid().setBlockState(r.type, r.tx, r.ty, 0);
    EXPECT_TRUE(occupied().empty());
  }
}

TEST_F(GravenixDataTest, WritesOutsideTheGridStopWithALogLine) {
  board(6, 6);
  // The write goes cell by cell, so columns 4 and 5 are already taken when it stops at 6.
  grid().setBlockState(4, 4, 1, 1);  // third cell at column 6
  EXPECT_EQ(occupied(), (std::vector<std::pair<int, int>>{{4, 1}, {5, 1}}));
  // Here the first cell is already outside, so nothing is added.
  grid().setBlockState(3, -1, 0, 1);
  EXPECT_EQ(occupied().size(), 2u);
  EXPECT_TRUE(gx::Log::contains("outside the grid"));
}

TEST_F(GravenixDataTest, QueriesOffTheGridKeepTheBlockWhereItIs) {
  board(6, 6);
  // A horizontal type gets its own column back and a vertical one its own row, which leaves the
  // block no room to move.
  EXPECT_EQ(grid().getleft(2, 3, 9), 3);
  EXPECT_EQ(grid().getright(3, 8, 1), 1);
  EXPECT_TRUE(gx::Log::contains("outside the grid"));
  GravenixData::resetForTests();  // no grid at all before the first reset
  EXPECT_EQ(grid().getright(2, 1, 1), 1);
  grid().setBlockState(2, 1, 1, 1);
  EXPECT_TRUE(grid().blockState.empty());
}

// A negative or enormous size must give no grid at all, so it is refused before memory is set
// aside for it.
TEST_F(GravenixDataTest, ImpossibleBoardSizesLeaveAnEmptyGrid) {
  for (auto [w, h] : {std::pair{-1, 6}, std::pair{6, 100000}}) {
    board(w, h);
    EXPECT_TRUE(grid().blockState.empty());
  }
  EXPECT_TRUE(gx::Log::contains("not playable"));
}
