// The board model's move count, par and undo history: what counts as a move and what ends the history.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "game/board/Board.h"
#include "game/progress/GameData.h"
#include "game/puzzle/Solver.h"

using namespace gravenix;

namespace {
// Key at (0,3); A vertical at column 2 rows 2-3, B at column 3 rows 3-4, C at column 4 rows 0-2.
const char* kLine =
    R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":2,"y":2,"w":1,"h":2},{"x":3,"y":3,"w":1,"h":2},{"x":4,"y":0,"w":1,"h":3}],"e":{"x":6,"y":3},"w":6,"h":6})";

class MoveHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameData::resetForTests();
    Board::resetForTests();
    gx::Log::take();
    LevelCheck c = Board::check(kLine);
    ASSERT_TRUE(c.ok()) << c.error;
    start = *c.level;
    board().load(start);
  }
  Board& board() { return Board::current(); }
  puzzle::Level start;
};

std::vector<std::string> shippedLines(int difficulty) {
  std::ifstream in(std::string(GRAVENIX_ASSETS) + "/gravenix/" + std::to_string(difficulty) + ".txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}
}  // namespace

TEST_F(MoveHistoryTest, WhatCountsAsAMove) {
  struct Case {
    const char* name;
    int block, anchor;
    bool accepted;
    int moves;
  };
  const Case cases[] = {
      {"released where it was lifted", 1, 2, true, 0},
      {"the key blocked by A", 0, 2, false, 0},
      {"A down two rows", 1, 0, true, 1},
      {"A back where it started", 1, 2, true, 2},  // two releases on other cells: two moves
      {"C off the top edge", 3, 4, false, 2},
      {"B down two rows", 2, 1, true, 3},
      {"the key through A, back in its place", 0, 4, false, 3},
      {"a block that does not exist", 9, 0, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(board().slideTo(c.block, c.anchor), c.accepted);
    EXPECT_EQ(board().moves(), c.moves);
    EXPECT_EQ(board().history().size(), c.moves);
  }
}

TEST_F(MoveHistoryTest, UndoGoesBackToTheStartOneMoveAtATime) {
  ASSERT_TRUE(board().slideTo(1, 0));  // A down
  ASSERT_TRUE(board().slideTo(2, 1));  // B down
  ASSERT_TRUE(board().slideTo(0, 4));  // key to the exit
  EXPECT_TRUE(board().won());
  const MadeMove expected[] = {{0, 0, 4}, {2, 3, 1}, {1, 2, 0}};
  for (const MadeMove& m : expected) {
    SCOPED_TRACE("undo of block " + std::to_string(m.block));
    std::optional<MadeMove> got = board().undo();
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, m);
  }
  EXPECT_EQ(board().level(), start);
  EXPECT_EQ(board().moves(), 0);
  EXPECT_FALSE(board().undo());  // down at the start: nothing more
  EXPECT_EQ(board().level(), start);
}

TEST_F(MoveHistoryTest, AHintOrARebuildEndsTheHistoryAndAHeldBlockRefusesUndo) {
  struct Case {
    const char* name;
    void (*end)(Board&);
    int movesAfter;
  };
  const Case cases[] = {
      {"a hint removes C", [](Board& b) { b.remove(3); }, 1},
      {"the level is rebuilt", [](Board& b) { b.load(b.level()); }, 0},
      {"a block is in hand", [](Board& b) { b.lift(2); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board().load(start);
    ASSERT_TRUE(board().slideTo(1, 0));
    c.end(board());
    EXPECT_FALSE(board().undo());
    EXPECT_EQ(board().moves(), c.movesAfter);
  }
  board().drop();
  EXPECT_TRUE(board().undo());  // once the block is put down, the move can be taken back
}

// Played on the board, a shortest solution wins in exactly the par the board shows: the board counts each
// slide once, sees the win on the last one, and its par is the length of that solution.
TEST_F(MoveHistoryTest, AShortestSolutionWinsInParOnShippedLevelsOfEveryDifficulty) {
  for (int d = 0; d < 5; ++d) {
    std::vector<std::string> lines = shippedLines(d);
    ASSERT_FALSE(lines.empty()) << "difficulty " << d;
    // Every seventh level, and the last one, of each difficulty.
    std::vector<size_t> sample;
    for (size_t i = 0; i < lines.size(); i += 7) sample.push_back(i);
    if (sample.back() != lines.size() - 1) sample.push_back(lines.size() - 1);
    for (size_t i : sample) {
      SCOPED_TRACE("difficulty " + std::to_string(d) + " level " + std::to_string(i));
      LevelCheck c = Board::check(lines[i]);
      ASSERT_TRUE(c.ok()) << c.error;
      board().load(*c.level);
      puzzle::Solution s = puzzle::Solver::solve(*c.level);
      ASSERT_TRUE(s.solvable);
      EXPECT_GT(board().par(), 0);
      for (const puzzle::Move& m : s.moves) {
        EXPECT_FALSE(board().won()) << "won before the last move";
        const puzzle::Block& b = board().level().blocks[static_cast<size_t>(m.block)];
        ASSERT_TRUE(board().slideTo(m.block, (b.horizontal() ? b.x : b.y) + m.distance));
      }
      EXPECT_TRUE(board().won());
      EXPECT_EQ(board().moves(), board().par());
    }
  }
}

TEST_F(MoveHistoryTest, ALevelTheSolverCannotTakeHasNoPar) {
  // Wider than the solver's 8 cells: still playable, shown without a par.
  LevelCheck c = Board::check(R"({"b":[{"x":0,"y":3,"w":2,"h":1}],"e":{"x":10,"y":3},"w":10,"h":6})");
  ASSERT_TRUE(c.ok()) << c.error;
  board().load(*c.level);
  EXPECT_EQ(board().par(), -1);
}

// Redo makes again, newest first, exactly the moves undo took back, and a new move ends them.
TEST_F(MoveHistoryTest, RedoBringsBackWhatUndoTookUntilANewMove) {
  ASSERT_TRUE(board().slideTo(1, 0));  // A down
  ASSERT_TRUE(board().slideTo(2, 1));  // B down
  const puzzle::Level afterTwo = board().level();
  EXPECT_FALSE(board().redo()) << "nothing was taken back";
  ASSERT_TRUE(board().undo());
  ASSERT_TRUE(board().undo());
  EXPECT_EQ(board().level(), start);
  EXPECT_EQ(board().redo(), (MadeMove{1, 2, 0}));
  EXPECT_EQ(board().redo(), (MadeMove{2, 3, 1}));
  EXPECT_FALSE(board().redo());
  EXPECT_EQ(board().level(), afterTwo);
  EXPECT_EQ(board().moves(), 2);

  struct Case {
    const char* name;
    void (*between)(Board&);
    bool redoes;
  };
  const Case cases[] = {
      {"nothing between", [](Board&) {}, true},
      {"a new move", [](Board& b) { ASSERT_TRUE(b.slideTo(3, 3)); }, false},
      {"a block lifted", [](Board& b) { b.lift(3); }, false},
      {"a hint", [](Board& b) { b.remove(3); }, false},
      {"the level rebuilt", [](Board& b) { b.load(b.start()); }, false},
      {"a release on the same cell", [](Board& b) { ASSERT_TRUE(b.slideTo(3, 0)); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board().load(start);
    ASSERT_TRUE(board().slideTo(1, 0));
    ASSERT_TRUE(board().undo());
    c.between(board());
    EXPECT_EQ(board().redo().has_value(), c.redoes);
    board().drop();
  }
}

// A stored history is replayed only when every move follows from the board before it; anything else leaves
// the level at its start, so a corrupt store can never put blocks through each other.
TEST_F(MoveHistoryTest, RestoreReplaysOnlyAHistoryTheRulesAllow) {
  const std::vector<MadeMove> good = {{1, 2, 0}, {2, 3, 1}};
  struct Case {
    const char* name;
    std::vector<MadeMove> made, undone;
    bool ok;
  };
  const Case cases[] = {
      {"two moves", good, {}, true},
      {"one made, one taken back", {{1, 2, 0}}, {{2, 3, 1}}, true},
      {"both taken back", {}, {{2, 3, 1}, {1, 2, 0}}, true},
      {"the key after A, both taken back", {}, {{0, 0, 1}, {1, 2, 0}}, true},
      {"taken back in the wrong order", {}, {{1, 2, 0}, {0, 0, 1}}, false},
      {"a move from where the block is not", {{1, 1, 0}}, {}, false},
      {"the key through A", {{0, 0, 4}}, {}, false},
      {"a block that does not exist", {{7, 0, 1}}, {}, false},
      {"a move that goes nowhere", {{1, 2, 2}}, {}, false},
      {"moves ending in the win", {{1, 2, 0}, {2, 3, 1}, {0, 0, 4}}, {}, false},
      {"C off the board", {{3, 0, 4}}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board().load(start);
    std::string why = board().restore(c.made, c.undone);
    EXPECT_EQ(why.empty(), c.ok) << why;
    if (c.ok) {
      EXPECT_EQ(board().history().made(), c.made);
      EXPECT_EQ(board().history().undone(), c.undone);
      EXPECT_EQ(board().moves(), static_cast<int>(c.made.size()));
    } else {
      EXPECT_EQ(board().level(), start);
      EXPECT_EQ(board().moves(), 0);
      EXPECT_TRUE(board().history().empty());
      EXPECT_FALSE(board().history().canRedo());
    }
  }
  board().load(start);
  ASSERT_TRUE(board().restore({}, {{2, 3, 1}, {1, 2, 0}}).empty());
  EXPECT_EQ(board().redo(), (MadeMove{1, 2, 0}));
  EXPECT_EQ(board().redo(), (MadeMove{2, 3, 1}));
  EXPECT_FALSE(board().restore(good, {}).empty()) << "only a board just loaded takes a history";
}
