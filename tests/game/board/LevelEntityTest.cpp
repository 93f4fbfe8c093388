// Reading level lines into pieces and the board geometry, the editor's test level and bad levels.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/board/LevelEntity.h"
#include "game/progress/GameData.h"

using namespace gravenix;

namespace {
// A 6 by 6 board with the key at (0, 2), an upright 1x2 block, a flat 3x1 block and the exit just
// past the key's row.
constexpr const char* kExample =
    R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":3,"y":1,"w":1,"h":2},{"x":1,"y":4,"w":3,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})";

// The defaulted comparison lets whole lists of pieces be compared in one expectation; the fields
// are in the order x, y, w, h.
struct Cells {
  int x, y, w, h;
  bool operator==(const Cells&) const = default;
};
std::vector<Cells> cellsOf(const LevelEntity& l) {
  std::vector<Cells> out;
  for (const auto& p : l.pieces) out.push_back({p._x, p._y, p._w, p._h});
  return out;
}

class LevelEntityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    gx::Resources::clearCache();
    GameData::resetForTests();
    gx::Log::take();
  }
  void TearDown() override { gx::Resources::clearCache(); }
  GameData& gd() { return GameData::getInstance(); }
  // The parsed node is kept in a variable because buildPuzzle() may replace what it is given. If
  // the line does not parse, the test fails here and a null node goes on.
  LevelEntity read(const std::string& line) {
    auto j = gx::parseJson(line);
    EXPECT_TRUE(j) << line;
    gx::Json node = j ? *j : gx::Json();
    return buildPuzzle(node);
  }
};
}  // namespace

TEST_F(LevelEntityTest, ExampleLineGivesBoardExitAndThreePieces) {
  // The second form ends in a carriage return, as a line cut from text with Windows line ends
  // does; JSON counts it as white space.
  for (std::string line : {std::string(kExample), std::string(kExample) + "\r"}) {
    SCOPED_TRACE(line);
    GameData::resetForTests();
    LevelEntity level = read(line);
    EXPECT_EQ(gd().blockSizex, 6);
    EXPECT_EQ(gd().blockSizey, 6);
    EXPECT_EQ(gd().exitPos, gx::Vec3(6, 2, 0));
    EXPECT_EQ(cellsOf(level), (std::vector<Cells>{{0, 2, 2, 1}, {3, 1, 1, 2}, {1, 4, 3, 1}}));
    EXPECT_EQ(level.minMoves, 0);
    // The line carries neither piece types nor a move count, so both stay 0 after reading.
    for (const auto& p : level.pieces) EXPECT_EQ(p.pType, 0);
  }
}

// Whole-number fields are cut toward zero: 2.99 gives 2 and -1.5 gives -1, not -2. The exit is
// kept as a float, so 6.5 stays 6.5.
TEST_F(LevelEntityTest, NumbersAreTruncatedButTheExitIsNot) {
  LevelEntity level = read(R"({"b":[{"x":2.7,"y":-1.5,"w":2.99,"h":1}],"e":{"x":6.5,"y":2.25},"w":6.9,"h":5})");
  EXPECT_EQ(cellsOf(level), (std::vector<Cells>{{2, -1, 2, 1}}));
  EXPECT_EQ(gd().blockSizex, 6);
  EXPECT_EQ(gd().blockSizey, 5);
  EXPECT_FLOAT_EQ(gd().exitPos.x, 6.5f);
  EXPECT_FLOAT_EQ(gd().exitPos.y, 2.25f);
}

// A missing number reads as 0, a missing "b" gives no pieces and a missing or empty "e" puts the
// exit at the origin.
TEST_F(LevelEntityTest, MissingKeysReadAsZero) {
  struct Row {
    const char* line;
    int w, h;
    gx::Vec3 exit;
    std::vector<Cells> cells;
  };
  const Row rows[] = {
      {R"({})", 0, 0, {0, 0, 0}, {}},
      {R"({"w":4,"h":7,"e":{}})", 4, 7, {0, 0, 0}, {}},
      {R"({"b":[{"w":2,"h":1}],"e":{"y":3}})", 0, 0, {0, 3, 0}, {{0, 0, 2, 1}}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.line);
    LevelEntity level = read(r.line);
    EXPECT_EQ(gd().blockSizex, r.w);
    EXPECT_EQ(gd().blockSizey, r.h);
    EXPECT_EQ(gd().exitPos, r.exit);
    EXPECT_EQ(cellsOf(level), r.cells);
  }
}

TEST_F(LevelEntityTest, ALineTheParserRefusesIsLoggedAndLeavesTheRecord) {
  for (const char* line : {R"({"b":[{"x":"3","y":1,"w":2,"h":1},7],"e":{"x":"far","y":1},"w":true,"h":6})",
                           R"({"b":{"x":1},"w":5,"h":8})", R"({"b":[7],"w":5,"h":8})"}) {
    SCOPED_TRACE(line);
    GameData::resetForTests();
    gx::Log::take();
    LevelEntity level = read(line);
    EXPECT_TRUE(level.pieces.empty());
    // Still the width of a fresh record, so the refused line has written nothing.
    EXPECT_EQ(gd().blockSizex, GameData{}.blockSizex);
    EXPECT_TRUE(gx::Log::contains("no level is built"));
  }
}

// 1e39 is finite as a double but beyond the largest float, about 3.4e38, so the check has to be
// made for the float.
TEST_F(LevelEntityTest, AnExitNoFloatHoldsReadsAsZero) {
  // An exit no float can hold would reach the drawing code as infinity.
  read(R"({"b":[{"x":0,"y":3,"w":2,"h":1}],"e":{"x":1e39,"y":-1e300},"w":6,"h":6})");
  EXPECT_EQ(gd().exitPos, gx::Vec3(0, 0, 0));
  EXPECT_TRUE(gx::Log::contains("\"x\" is not a finite number"));
}

// Converting an out-of-range double to int is undefined in C++, so values are brought to INT_MAX
// or INT_MIN first. The width, 2^64 - 1, does not even fit a signed 64-bit integer.
TEST_F(LevelEntityTest, HugeNumbersAreClampedInsteadOfOverflowing) {
  LevelEntity level =
      read(R"({"b":[{"x":1e30,"y":-1e30,"w":9999999999,"h":-9999999999}],"w":18446744073709551615,"h":2})");
  EXPECT_EQ(cellsOf(level), (std::vector<Cells>{{INT_MAX, INT_MIN, INT_MAX, INT_MIN}}));
  EXPECT_EQ(gd().blockSizex, INT_MAX);
}

TEST_F(LevelEntityTest, TestPlayTakesTheEditorsLevelWhateverIsLoaded) {
  gd().isTesting = true;
  gd().testData = *gx::parseJson(R"({"b":[{"x":1,"y":0,"w":2,"h":1}],"e":{"x":5,"y":0},"w":5,"h":3})");
  gx::Json loaded = *gx::parseJson(kExample);
  LevelEntity level = buildPuzzle(loaded);
  // The caller's node is overwritten with the editor's level, so whatever reads it next sees the
  // level that was built.
  EXPECT_EQ(loaded, gd().testData);
  EXPECT_EQ(cellsOf(level), (std::vector<Cells>{{1, 0, 2, 1}}));
  EXPECT_EQ(gd().blockSizex, 5);
  EXPECT_EQ(gd().blockSizey, 3);
  EXPECT_EQ(gd().exitPos, gx::Vec3(5, 0, 0));
}

// In test play a missing editor level is an error; the good line passed in is not used in its
// place.
TEST_F(LevelEntityTest, NoLevelObjectBuildsNothingAndLeavesTheRecord) {
  gd().isTesting = true;  // the editor never handed a level over
  gx::Json loaded = *gx::parseJson(kExample);
  LevelEntity level = buildPuzzle(loaded);
  EXPECT_TRUE(level.pieces.empty());
  EXPECT_EQ(gd().blockSizex, 6);
  // The line passed in has a width of 6 too, so it is the exit, (6, 2) in that line, that shows
  // nothing was read from it.
  EXPECT_EQ(gd().exitPos, gx::Vec3(0, 0, 0));
  EXPECT_TRUE(gx::Log::contains("not a JSON object"));
}

// The two lines end differently, and neither the carriage return after the first nor the final
// line feed may upset the reading.
TEST_F(LevelEntityTest, LoadsTheCurrentLevelLine) {
  gx::Resources::addText("gravenix/2", std::string("{\"w\":4}\r\n") + kExample + "\n");
  GameData::difficulty = 2;
  gd().cLevel = 1;
  gx::Json line = loadCurrentLevel();
  EXPECT_EQ(line, *gx::parseJson(kExample));
  gd().cLevel = 0;
  EXPECT_EQ(loadCurrentLevel(), *gx::parseJson(R"({"w":4})"));
}

TEST_F(LevelEntityTest, NoLevelForABadIndexLineOrResource) {
  gx::Resources::addText("gravenix/1", std::string(kExample) + "\nnot json\n[1,2]");
  GameData::difficulty = 1;
  // Index -1 is before the text, 1 is not JSON, 2 is JSON but no object, and 3 and 4 are past the
  // last line. All of them give a null node.
  for (int level : {-1, 1, 2, 3, 4}) {
    SCOPED_TRACE(level);
    gd().cLevel = level;
    EXPECT_TRUE(loadCurrentLevel().is_null());
  }
  GameData::difficulty = 4;
  // An empty text has nothing to parse even at index 0.
  gx::Resources::addText("gravenix/4", "");
  gd().cLevel = 0;
  EXPECT_TRUE(loadCurrentLevel().is_null());
}
