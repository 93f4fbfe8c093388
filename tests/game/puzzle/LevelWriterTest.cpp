// Tests that levels are written in the exact compact form the resources use.
#include "game/puzzle/LevelParser.h"
#include "game/puzzle/LevelWriter.h"

#include <gtest/gtest.h>

namespace gravenix::puzzle {
namespace {

// Compares written levels with literal text, then reads one back through LevelParser. Key order
// and the absence of spaces matter here, because the comparison is on strings.
TEST(LevelWriter, WritesTheExampleByteForByte) {
  Level level{{{0, 2, 2, 1}, {3, 1, 1, 2}, {1, 4, 3, 1}}, 6, 2, 6, 6};
  EXPECT_EQ(
      LevelWriter::write(level),
      R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":3,"y":1,"w":1,"h":2},{"x":1,"y":4,"w":3,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})");
}

TEST(LevelWriter, WritesAnEmptyBlockListAsAnArray) {
  EXPECT_EQ(LevelWriter::write(Level{{}, 6, 3, 6, 6}), R"({"b":[],"e":{"x":6,"y":3},"w":6,"h":6})");
}

// The 8x7 board has unequal sides, so a swap of width and height would show.
TEST(LevelWriter, ParsingWhatWasWrittenGivesTheSameLevel) {
  Level level{{{1, 3, 2, 1}, {4, 0, 1, 3}, {0, 5, 3, 1}, {5, 2, 1, 2}}, 8, 3, 8, 7};
  EXPECT_EQ(LevelParser::parse(LevelWriter::write(level)), level);
}

}  // namespace
}  // namespace gravenix::puzzle
