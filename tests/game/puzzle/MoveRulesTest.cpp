// Tests which slides are allowed and where they leave the block.
#include "game/puzzle/MoveRules.h"

#include <gtest/gtest.h>

#include <ostream>

#include <stdexcept>

namespace gravenix::puzzle {
namespace {

// Block 3 stands alone in the right-hand column, so it can reach the top edge and try to pass it.
Level example() { return Level{{{0, 2, 2, 1}, {3, 1, 1, 2}, {1, 4, 3, 1}, {5, 0, 1, 2}}, 6, 2, 6, 6}; }

struct SlideCase {
  const char* name;
  Move move;
  bool legal;
};

// Failure messages and test lists show the case by its name.
void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.name; }

class MoveRulesSlide : public testing::TestWithParam<SlideCase> {};

TEST_P(MoveRulesSlide, IsJudgedCorrectly) { EXPECT_EQ(MoveRules::legal(example(), GetParam().move), GetParam().legal); }

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveRulesSlide,
    testing::Values(SlideCase{"KeyUpToTheBlocker", {0, 1}, true}, SlideCase{"KeyIntoTheBlocker", {0, 2}, false},
                    SlideCase{"KeyPastTheLeftEdge", {0, -1}, false}, SlideCase{"VerticalDownToTheFloor", {1, -1}, true},
                    SlideCase{"VerticalThroughTheFloor", {1, -2}, false},
                    SlideCase{"VerticalUpIntoTheLongBlock", {1, 2}, false},
                    SlideCase{"LongBlockAcrossTheBoard", {2, 2}, true},
                    SlideCase{"LongBlockOffTheBoard", {2, 3}, false}, SlideCase{"VerticalUpToTheTopEdge", {3, 4}, true},
                    SlideCase{"VerticalThroughTheTopEdge", {3, 5}, false}, SlideCase{"ZeroDistance", {1, 0}, false},
                    SlideCase{"NoSuchBlock", {4, 1}, false}, SlideCase{"NegativeBlockIndex", {-1, 1}, false}),
    [](const testing::TestParamInfo<SlideCase>& info) { return std::string(info.param.name); });

TEST(MoveRules, ApplyMovesOnlyAlongTheBlocksAxis) {
  Level after = MoveRules::apply(example(), {1, -1});
  EXPECT_EQ(after.blocks[1], (Block{3, 0, 1, 2}));
  after = MoveRules::apply(after, {0, 4});
  EXPECT_EQ(after.blocks[0], (Block{4, 2, 2, 1}));
  EXPECT_TRUE(after.won());
}

TEST(MoveRules, ApplyRejectsAnIllegalMove) { EXPECT_THROW(MoveRules::apply(example(), {0, 2}), std::invalid_argument); }

}  // namespace
}  // namespace gravenix::puzzle
