// Tests that each validation rule, broken on its own, is reported with its own message.
#include "game/puzzle/LevelValidator.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace gravenix::puzzle {
namespace {

// The example level: key on row 2, one vertical and one long horizontal block.
Level example() { return Level{{{0, 2, 2, 1}, {3, 1, 1, 2}, {1, 4, 3, 1}}, 6, 2, 6, 6}; }

// An empty list is the only sign of a valid level; the rule cases below start from this same level
// or from small ones of their own.
TEST(LevelValidator, AcceptsTheExample) { EXPECT_TRUE(LevelValidator::validate(example()).empty()); }

// messages is the complete list expected, in order, so a rule that reports one problem too many
// fails its case as well.
struct BrokenRule {
  const char* name;
  Level level;
  std::vector<std::string> messages;
};

// Failure messages and test lists show the case by its name.
void PrintTo(const BrokenRule& c, std::ostream* os) { *os << c.name; }

// The example has blocks 0 to 2, so the added one gets index 3, which is the number the expected
// messages name.
Level with(Block b) {
  Level l = example();
  l.blocks.push_back(b);
  return l;
}

class LevelValidatorRule : public testing::TestWithParam<BrokenRule> {};

TEST_P(LevelValidatorRule, ReportsExactlyThatRule) {
  EXPECT_EQ(LevelValidator::validate(GetParam().level), GetParam().messages);
}

// Rows count from 0 at the bottom: a 1x3 at y 4 covers rows 4 to 6 and passes the top of a board
// of height 6. A second 3x1 at (1,4) shares three cells with block 2, yet only the first, (1,4),
// is named. The empty board expects the size message alone, although its key and exit would not
// fit either, so a bad size must end the checks. In the last case the per-block messages come
// first and the overlap after them, and the misshapen block 2 still counts for the overlap: it
// covers (0,2) and (1,2), both held by the key.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelValidatorRule,
    testing::Values(
        BrokenRule{"PastTheRightEdge", with({5, 0, 2, 1}), {"block 3 is outside the board"}},
        BrokenRule{"PastTheTop", with({0, 4, 1, 3}), {"block 3 is outside the board"}},
        BrokenRule{"NegativeCoordinate", with({-1, 0, 2, 1}), {"block 3 is outside the board"}},
        BrokenRule{"SharedCell", with({3, 4, 1, 2}), {"blocks 2 and 3 share cell (3,4)"}},
        BrokenRule{"SharedCellsReportedOncePerPair", with({1, 4, 3, 1}), {"blocks 2 and 3 share cell (1,4)"}},
        BrokenRule{"SquareShape", with({4, 4, 2, 2}), {"block 3 has shape 2x2, not one of 2x1, 1x2, 3x1, 1x3"}},
        BrokenRule{"SingleCellShape", with({5, 5, 1, 1}), {"block 3 has shape 1x1, not one of 2x1, 1x2, 3x1, 1x3"}},
        BrokenRule{"LongKeyBlock", Level{{{0, 2, 3, 1}}, 6, 2, 6, 6}, {"block 0 (the key block) must be 2x1"}},
        BrokenRule{"VerticalKeyBlock", Level{{{0, 2, 1, 2}}, 6, 2, 6, 6}, {"block 0 (the key block) must be 2x1"}},
        BrokenRule{"ExitOffTheKeyRow",
                   Level{{{0, 2, 2, 1}}, 6, 3, 6, 6},
                   {"exit must be at (6,2), the board width and the key block's row"}},
        BrokenRule{"ExitInsideTheBoard",
                   Level{{{0, 2, 2, 1}}, 5, 2, 6, 6},
                   {"exit must be at (6,2), the board width and the key block's row"}},
        BrokenRule{"NoBlocks", Level{{}, 6, 2, 6, 6}, {"the level has no blocks; block 0 must be the key block"}},
        BrokenRule{"EmptyBoard", Level{{{0, 0, 2, 1}}, 2, 0, 0, 6}, {"board must be at least 1x1, not 0x6"}},
        // Sized before anything is allocated by the board: a line like this once ended in bad_alloc.
        BrokenRule{"HugeWidth",
                   Level{{{0, 3, 2, 1}}, 2147483647, 3, 2147483647, 6},
                   {"board must be at most 64x64, not 2147483647x6"}},
        BrokenRule{"HugeBoth",
                   Level{{{0, 3, 2, 1}}, 65536, 3, 65536, 65536},
                   {"board must be at most 64x64, not 65536x65536"}},
        BrokenRule{"JustTooTall", Level{{{0, 3, 2, 1}}, 6, 3, 6, 65}, {"board must be at most 64x64, not 6x65"}},
        BrokenRule{"SeveralProblemsInBlockOrder",
                   Level{{{0, 2, 2, 1}, {7, 0, 1, 2}, {0, 2, 2, 2}}, 6, 2, 6, 6},
                   {"block 1 is outside the board", "block 2 has shape 2x2, not one of 2x1, 1x2, 3x1, 1x3",
                    "blocks 0 and 2 share cell (0,2)"}}),
    [](const testing::TestParamInfo<BrokenRule>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gravenix::puzzle
