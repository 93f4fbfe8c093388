// Reading the level to build from the level text or the editor, and the pieces and geometry derived from it.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/board/Datas.h"
#include "game/board/LevelEntity.h"
#include "game/progress/GameData.h"
#include "game/puzzle/LevelParser.h"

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
  // Level 0 of difficulty 0 with the given text, read.
  LevelCheck readLine(const std::string& text) {
    gx::Resources::addText("gravenix/0", text);
    GameData::difficulty = 0;
    return readLevel(0);
  }
};
}  // namespace

TEST_F(LevelEntityTest, ExampleLineGivesBoardExitAndThreePieces) {
  for (std::string text : {std::string(kExample), std::string(kExample) + "\r\n"}) {
    SCOPED_TRACE(text);
    GameData::resetForTests();
    LevelCheck read = readLine(text);
    ASSERT_TRUE(read.ok()) << read.error;
    LevelEntity level = buildPuzzle(*read.level);
    EXPECT_EQ(gd().blockSizex, 6);
    EXPECT_EQ(gd().blockSizey, 6);
    EXPECT_EQ(gd().exitPos, gx::Vec3(6, 2, 0));
    EXPECT_EQ(cellsOf(level), (std::vector<Cells>{{0, 2, 2, 1}, {3, 1, 1, 2}, {1, 4, 3, 1}}));
    EXPECT_EQ(level.minMoves, 0);
    for (const auto& p : level.pieces) EXPECT_EQ(p.pType, 0);
  }
}

TEST_F(LevelEntityTest, BlockNumbersAreTruncatedButAnExitBetweenCellsIsRefused) {
  LevelCheck read = readLine(R"({"b":[{"x":0.7,"y":2.99,"w":2.0,"h":1}],"e":{"x":6.0,"y":2},"w":6.9,"h":5})");
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(cellsOf(buildPuzzle(*read.level)), (std::vector<Cells>{{0, 2, 2, 1}}));
  EXPECT_EQ(gd().blockSizex, 6);
  EXPECT_EQ(gd().exitPos, gx::Vec3(6, 2, 0));
  // Truncated, the exit 6.5 would be one the key block reaches: the level would be won that cannot be.
  read = readLine(R"({"b":[{"x":0,"y":2,"w":2,"h":1}],"e":{"x":6.5,"y":2},"w":6,"h":6})");
  EXPECT_FALSE(read.ok());
  EXPECT_NE(read.error.find("exit x 6.5 lies between cells"), std::string::npos) << read.error;
}

TEST_F(LevelEntityTest, TestPlayTakesTheEditorsLevelWithoutReadingTheLevelText) {
  gx::Resources::addText("gravenix/0", kExample);
  gd().isTesting = true;
  gd().testData = *gx::parseJson(R"({"b":[{"x":1,"y":0,"w":2,"h":1}],"e":{"x":5,"y":0},"w":5,"h":3})");
  const std::size_t splits = Datas::splits(), parses = puzzle::LevelParser::parses();
  LevelCheck read = readLevel(0);
  EXPECT_EQ(Datas::splits(), splits);
  EXPECT_EQ(puzzle::LevelParser::parses(), parses);
  ASSERT_TRUE(read.ok()) << read.error;
  LevelEntity level = buildPuzzle(*read.level);
  EXPECT_EQ(cellsOf(level), (std::vector<Cells>{{1, 0, 2, 1}}));
  EXPECT_EQ(gd().blockSizex, 5);
  EXPECT_EQ(gd().blockSizey, 3);
  EXPECT_EQ(gd().exitPos, gx::Vec3(5, 0, 0));

  gd().testData = nullptr;  // the editor never handed a level over
  read = readLevel(0);
  EXPECT_FALSE(read.ok());
  EXPECT_NE(read.error.find("no level"), std::string::npos) << read.error;
}

TEST_F(LevelEntityTest, ReadsTheLineOfTheLevelAsked) {
  gx::Resources::addText(
      "gravenix/2",
      std::string(R"({"b":[{"x":0,"y":0,"w":2,"h":1}],"e":{"x":4,"y":0},"w":4,"h":2})") + "\r\n" + kExample + "\n");
  GameData::difficulty = 2;
  gd().cLevel = 0;  // the level asked for is read, whatever level is current
  LevelCheck read = readLevel(1);
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.level->width, 6);
  read = readLevel(0);
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.level->width, 4);
}

TEST_F(LevelEntityTest, NoLevelForABadIndexLineOrResource) {
  gx::Resources::addText("gravenix/1",
                         std::string(kExample) + "\nnot json\n[1,2]\n" +
                             R"({"b":[{"x":0,"y":3,"w":2,"h":1}],"e":{"x":1e39,"y":-1e300},"w":6,"h":6})");
  GameData::difficulty = 1;
  struct Row {
    int level;
    const char* reason;
  };
  for (Row r : {Row{-1, "does not exist"}, Row{1, "not valid JSON"}, Row{2, "must be a JSON object"},
                Row{3, "exit must be at (6,3)"}, Row{4, "does not exist"}, Row{5, "does not exist"}}) {
    SCOPED_TRACE(r.level);
    LevelCheck read = readLevel(r.level);
    EXPECT_FALSE(read.ok());
    EXPECT_NE(read.error.find(r.reason), std::string::npos) << read.error;
  }
  GameData::difficulty = 4;
  gx::Resources::addText("gravenix/4", "");
  EXPECT_FALSE(readLevel(0).ok());
  GameData::difficulty = 7;  // no level text at all
  LevelCheck read = readLevel(0);
  EXPECT_FALSE(read.ok());
  EXPECT_TRUE(gx::Log::contains("gravenix/7"));
}
