// The board model: the grid view agrees with the puzzle's move rules on every shipped level, and the
// ranges, slides, hints and the win of a board in play follow the library.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "game/board/Board.h"
#include "game/board/GravenixData.h"
#include "game/progress/GameData.h"

using namespace gravenix;

namespace {
class BoardModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameData::resetForTests();
    GravenixData::resetForTests();
    Board::resetForTests();
    gx::Log::take();
  }
  static std::vector<std::string> shippedLines(int difficulty) {
    std::ifstream in(std::string(GRAVENIX_ASSETS) + "/gravenix/" + std::to_string(difficulty) + ".txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(line);
    return lines;
  }
  Board& board() { return Board::current(); }
  void play(const std::string& line) {
    LevelCheck c = Board::check(line);
    ASSERT_TRUE(c.ok()) << c.error;
    board().load(*c.level);
    GameData::getInstance().blockSizex = c.level->width;
    GameData::getInstance().blockSizey = c.level->height;
  }
};

// Key in row 3; a pair at column 3 of row 3; a pole at column 5; a post at column 0, rows 0 and 1.
constexpr const char* kLine =
    R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":3,"y":3,"w":2,"h":1},{"x":5,"y":1,"w":1,"h":3},{"x":0,"y":0,"w":1,"h":2}],"e":{"x":6,"y":3},"w":6,"h":6})";
}  // namespace

TEST_F(BoardModelTest, TheGridsRangesAreTheMoveRulesOnEveryShippedLevel) {
  GravenixData& grid = GravenixData::getInstance();
  int levels = 0;
  for (int d = 0; d < 5; ++d) {
    std::vector<std::string> lines = shippedLines(d);
    for (size_t n = 0; n < lines.size(); ++n) {
      SCOPED_TRACE("difficulty " + std::to_string(d) + " level " + std::to_string(n));
      play(lines[n]);
      ++levels;
      for (int i = 0; i < board().blockCount(); ++i) {
        const puzzle::Block& b = board().level().blocks[static_cast<size_t>(i)];
        // As a press does: the block in hand is out of the grid while its range is asked.
        board().lift(i);
        grid.show(board());
        int type = digitOf(board().kind(i));
        SlideRange rules = board().range(i);
        ASSERT_EQ(grid.getleft(type, b.x, b.y), rules.min) << "block " << i;
        ASSERT_EQ(grid.getright(type, b.x, b.y), rules.max) << "block " << i;
        board().drop();
      }
    }
  }
  EXPECT_EQ(levels, 450);
  EXPECT_TRUE(gx::Log::lines().empty());
}

TEST_F(BoardModelTest, RangesSlidesAndTheWin) {
  play(kLine);
  EXPECT_EQ(board().kind(0), BlockKind::Key);
  EXPECT_EQ(board().kind(1), BlockKind::Pair);
  EXPECT_EQ(board().kind(2), BlockKind::Pole);
  EXPECT_EQ(board().kind(3), BlockKind::Post);
  EXPECT_EQ(board().kind(4), BlockKind::None);
  EXPECT_EQ(board().range(0), (SlideRange{0, 1}));  // the pair at column 3 stops the key
  EXPECT_EQ(board().range(1), (SlideRange{2, 3}));  // the pole at column 5
  EXPECT_EQ(board().range(2), (SlideRange{0, 3}));
  EXPECT_EQ(board().range(3), (SlideRange{0, 1}));  // up to the key's row
  EXPECT_FALSE(board().slideTo(0, 3));              // through the pair
  EXPECT_FALSE(board().slideTo(2, 4));              // off the board
  EXPECT_TRUE(board().slideTo(2, 0));               // the pole goes down out of the way
  EXPECT_EQ(board().range(1), (SlideRange{2, 4}));
  EXPECT_TRUE(board().slideTo(1, 4));
  EXPECT_FALSE(board().won());
  EXPECT_TRUE(board().slideTo(0, 2));
  EXPECT_FALSE(board().won());
  EXPECT_EQ(board().range(0), (SlideRange{0, 2}));
}

TEST_F(BoardModelTest, AHintTakesABlockOffAndTheHandLeavesItsCellsFree) {
  play(kLine);
  board().remove(1);
  EXPECT_FALSE(board().onBoard(1));
  EXPECT_EQ(board().inPlay().blocks.size(), 3u);
  EXPECT_EQ(board().range(0), (SlideRange{0, 3}));  // the pole still closes the last column
  EXPECT_EQ(board().range(1), (SlideRange{}));
  EXPECT_TRUE(board().slideTo(2, 0));
  EXPECT_TRUE(board().slideTo(0, 4));
  EXPECT_TRUE(board().won());
  EXPECT_FALSE(board().slideTo(1, 2));  // a removed block no longer moves

  board().lift(3);
  auto cells = board().occupancy();
  EXPECT_EQ(cells[0][0], 0);
  EXPECT_EQ(cells[5][1], 1);
  EXPECT_EQ(cells[3][3], 0);  // the removed pair
  board().drop();
  EXPECT_EQ(board().occupancy()[0][1], 1);
}

TEST_F(BoardModelTest, BadLinesAreRefusedWithTheValidatorsReason) {
  struct Row {
    const char* what;
    std::string line;
    const char* reason;
  };
  const Row rows[] = {
      {"not JSON", "{\"w\":6,", "not valid JSON"},
      {"not an object", "[1,2]", "must be a JSON object"},
      {"a word for a number", R"({"b":[{"x":"3","y":1,"w":2,"h":1}],"e":{"x":6,"y":1},"w":6,"h":6})",
       "must be a number"},
      {"blocks not a list", R"({"b":{"x":1},"w":5,"h":8})", "\"b\" must be an array"},
      {"no blocks", R"({"e":{"x":6,"y":2},"w":6,"h":6})", "no blocks"},
      {"no board", R"({"b":[{"x":0,"y":2,"w":2,"h":1}],"e":{"x":0,"y":2}})", "at least 1x1"},
      {"key not first", R"({"b":[{"x":0,"y":0,"w":1,"h":2},{"x":2,"y":2,"w":2,"h":1}],"e":{"x":6,"y":0},"w":6,"h":6})",
       "block 0 (the key block) must be 2x1"},
      {"square block", R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":2,"y":4,"w":2,"h":2}],"e":{"x":6,"y":2},"w":6,"h":6})",
       "has shape 2x2"},
      {"outside", R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":5,"y":0,"w":3,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})",
       "block 1 is outside the board"},
      {"overlap", R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":1,"y":1,"w":1,"h":2}],"e":{"x":6,"y":2},"w":6,"h":6})",
       "blocks 0 and 1 share cell (1,2)"},
      {"exit elsewhere", R"({"b":[{"x":0,"y":2,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})", "exit must be at (6,2)"},
      {"exit between cells", R"({"b":[{"x":0,"y":2,"w":2,"h":1}],"e":{"x":6.5,"y":2},"w":6,"h":6})",
       "exit x 6.5 lies between cells"},
      {"huge board", R"({"b":[{"x":0,"y":2,"w":2,"h":1}],"e":{"x":2147483647,"y":2},"w":2147483647,"h":2147483647})",
       "at most 64x64"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    LevelCheck c = Board::check(r.line);
    EXPECT_FALSE(c.ok());
    EXPECT_NE(c.error.find(r.reason), std::string::npos) << c.error;
  }
  EXPECT_FALSE(Board::checkNode(gx::Json()).ok());
  EXPECT_TRUE(Board::check(std::string(kLine) + "\r").ok());
  // Whole numbers written as reals, and blocks at fractions, read as the parser truncates them.
  EXPECT_TRUE(Board::check(R"({"b":[{"x":0.7,"y":2,"w":2,"h":1}],"e":{"x":6.0,"y":2},"w":6,"h":6})").ok());
}
