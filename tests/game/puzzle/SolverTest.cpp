// Tests optimal solving on positions whose answers were worked out by hand.
#include "game/puzzle/MoveRules.h"
#include "game/puzzle/Solver.h"

#include <gtest/gtest.h>

#include <ostream>

#include <stdexcept>
#include <string>

namespace gravenix::puzzle {
namespace {

Level keyRow3(std::vector<Block> others) {
  std::vector<Block> blocks{{0, 3, 2, 1}};
  blocks.insert(blocks.end(), others.begin(), others.end());
  return Level{blocks, 6, 3, 6, 6};
}

struct KnownCase {
  const char* name;
  Level level;
  int moves;
};

// Failure messages and test lists show the case by its name.
void PrintTo(const KnownCase& c, std::ostream* os) { *os << c.name; }

class SolverKnown : public testing::TestWithParam<KnownCase> {};

// Replaying the answer move by move proves it legal and winning, not just the right length.
TEST_P(SolverKnown, FindsAnOptimalWinningSequence) {
  const KnownCase& c = GetParam();
  Solution s = Solver::solve(c.level);
  ASSERT_TRUE(s.solvable);
  ASSERT_EQ(int(s.moves.size()), c.moves);
  Level at = c.level;
  for (const Move& m : s.moves) {
    ASSERT_TRUE(MoveRules::legal(at, m)) << "block " << m.block << " by " << m.distance;
    at = MoveRules::apply(at, m);
  }
  EXPECT_TRUE(at.won());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolverKnown,
    testing::Values(
        // Block 1 can only clear row 2 by dropping one cell.
        KnownCase{"Example", Level{{{0, 2, 2, 1}, {3, 1, 1, 2}, {1, 4, 3, 1}}, 6, 2, 6, 6}, 2},
        KnownCase{"AlreadyWon", Level{{{4, 3, 2, 1}, {0, 0, 1, 3}}, 6, 3, 6, 6}, 0},
        KnownCase{"OpenRow", keyRow3({{0, 0, 3, 1}, {4, 4, 1, 2}}), 1},
        // The 1x3 in column 4 must reach the floor, so the 2x1 under it must step left first.
        KnownCase{"ClearTheFloorFirst", keyRow3({{4, 2, 1, 3}, {3, 0, 2, 1}}), 3},
        // The 1x3 in column 2 can only go down; the 3x1 under it must go right, which needs
        // the 1x2 in column 5 lifted off the floor. Four blocks, each must move once.
        KnownCase{"ChainOfFour", keyRow3({{2, 3, 1, 3}, {0, 0, 3, 1}, {5, 0, 1, 2}}), 4},
        // As above, but another 1x2 on the key row in column 5 holds the first one down,
        // and can only clear the row by going up.
        KnownCase{"ChainOfFive", keyRow3({{2, 3, 1, 3}, {0, 0, 3, 1}, {5, 0, 1, 2}, {5, 2, 1, 2}}), 5},
        // Over 21 blocks: the wide packed state. The 1x2 in column 4 drops through the one gap in row 1.
        KnownCase{"CrowdedEightByEight",
                  Level{{{0, 3, 2, 1}, {4, 3, 1, 2}, {0, 0, 2, 1}, {2, 0, 2, 1}, {4, 0, 2, 1}, {6, 0, 2, 1},
                         {0, 1, 2, 1}, {2, 1, 2, 1}, {5, 1, 2, 1}, {0, 4, 2, 1}, {2, 4, 2, 1}, {5, 4, 2, 1},
                         {0, 5, 2, 1}, {2, 5, 2, 1}, {4, 5, 2, 1}, {6, 5, 2, 1}, {0, 6, 2, 1}, {2, 6, 2, 1},
                         {4, 6, 2, 1}, {6, 6, 2, 1}, {0, 7, 2, 1}, {2, 7, 2, 1}, {4, 7, 2, 1}, {6, 7, 2, 1}},
                        8,
                        3,
                        8,
                        8},
                  2}),
    [](const testing::TestParamInfo<KnownCase>& info) { return std::string(info.param.name); });

TEST(Solver, ReportsNoSolutionWhenARowBlockSitsBeyondTheKey) {
  Level level = keyRow3({{3, 3, 2, 1}, {0, 0, 1, 2}});
  EXPECT_FALSE(Solver::solve(level).solvable);
  EXPECT_EQ(Solver::optimalMoves(level), -1);
}

TEST(Solver, RejectsAnInvalidLevelWithItsFirstProblem) {
  Level level = keyRow3({{1, 3, 1, 2}});
  try {
    Solver::solve(level);
    FAIL() << "expected std::invalid_argument";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()), "blocks 0 and 1 share cell (1,3)");
  }
}

// Valid and unsolvable (a 2x1 on the key row right of the key can never let it pass), with fourteen
// more blocks whose positions number in the millions: the search must stop at its bounds instead.
Level walledEightByEight() {
  return Level{{{0, 3, 2, 1},
                {5, 3, 2, 1},
                {1, 4, 1, 3},
                {2, 0, 3, 1},
                {4, 5, 3, 1},
                {2, 5, 2, 1},
                {1, 1, 3, 1},
                {4, 3, 1, 2},
                {0, 0, 1, 2},
                {2, 7, 3, 1},
                {6, 7, 2, 1},
                {1, 2, 3, 1},
                {6, 0, 1, 2},
                {0, 6, 1, 2},
                {3, 6, 3, 1},
                {6, 4, 2, 1}},
               8,
               3,
               8,
               8};
}

TEST(Solver, GivesUpAtItsBounds) {
  struct Case {
    const char* name;
    SolverLimits limits;
    std::size_t maxExplored;
  };
  const Case cases[] = {
      {"positions", {10'000, std::size_t(1) << 30}, 10'000},
      {"memory", {std::size_t(1) << 30, std::size_t(2) << 20}, 200'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Solution s = Solver::solve(walledEightByEight(), c.limits);
    EXPECT_TRUE(s.gaveUp);
    EXPECT_FALSE(s.solvable);
    EXPECT_TRUE(s.moves.empty());
    EXPECT_LE(s.explored, c.maxExplored);
    EXPECT_THROW(Solver::optimalMoves(walledEightByEight(), c.limits), std::runtime_error);
  }
  // Within the bounds the answer is unchanged, and small levels never come near them.
  Solution s = Solver::solve(keyRow3({{4, 2, 1, 3}, {3, 0, 2, 1}}), {100, 1 << 20});
  EXPECT_FALSE(s.gaveUp);
  EXPECT_TRUE(s.solvable);
}

TEST(Solver, RejectsBoardsWiderThanEight) {
  EXPECT_THROW(Solver::solve(Level{{{0, 0, 2, 1}}, 9, 0, 9, 2}), std::invalid_argument);
}

}  // namespace
}  // namespace gravenix::puzzle
