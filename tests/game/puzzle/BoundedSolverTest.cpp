// Tests the budgeted solver against the 8x8 solver, on large boards, and at its budget, deadline and stop limits.
#include "game/puzzle/BoundedSolver.h"
#include "game/puzzle/LevelParser.h"
#include "game/puzzle/Solver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace gravenix::puzzle {
namespace {

using Outcome = BoundedVerdict::Outcome;

// The key in row y of a square board of side n, exit on its right.
Level board(int n, int keyX, int keyY, std::vector<Block> others) {
  std::vector<Block> blocks{{keyX, keyY, 2, 1}};
  blocks.insert(blocks.end(), others.begin(), others.end());
  return Level{blocks, n, keyY, n, n};
}

struct Case {
  const char* name;
  Level level;
  Outcome outcome;
  int moves;
};

TEST(BoundedSolver, AnswersEachKindOfLevel) {
  const Case cases[] = {
      {"AlreadyAtTheExit", board(6, 4, 2, {}), Outcome::Solved, 0},
      {"OneSlideOnAFiveBoard", board(5, 0, 2, {{0, 0, 1, 2}}), Outcome::Solved, 1},
      {"Example", Level{{{0, 2, 2, 1}, {3, 1, 1, 2}, {1, 4, 3, 1}}, 6, 2, 6, 6}, Outcome::Solved, 2},
      // A 3x1 in the key's own row can never leave it.
      {"BlockedForEver", board(6, 0, 2, {{3, 2, 3, 1}}), Outcome::Unsolvable, -1},
      // Twenty cells wide: a neighbour of the bar across row 10 must make room before it can leave.
      {"TwentyByTwenty", board(20, 0, 10, {{18, 9, 1, 3}, {18, 6, 1, 3}, {18, 12, 1, 3}}), Outcome::Solved, 3},
      {"NoKeyFirst", Level{{{0, 0, 1, 2}, {2, 2, 2, 1}}, 5, 2, 5, 5}, Outcome::Invalid, -1},
      {"Overlap", board(5, 0, 2, {{1, 1, 1, 2}}), Outcome::Invalid, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoundedVerdict v = BoundedSolver::solve(c.level);
    EXPECT_EQ(v.outcome, c.outcome) << v.problem;
    EXPECT_EQ(v.moves, c.moves);
    if (c.outcome == Outcome::Invalid) {
      EXPECT_FALSE(v.problem.empty());
    }
  }
}

// Both searches count a slide of any length as one move, so on shipped boards they must agree.
TEST(BoundedSolver, AgreesWithTheSmallBoardSolverOnShippedLevels) {
  for (int d : {0, 4}) {
    std::ifstream in("assets/gravenix/" + std::to_string(d) + ".txt");
    ASSERT_TRUE(in) << "run from the source root";
    std::string line;
    for (int i = 0; i < 12 && std::getline(in, line); ++i) {
      SCOPED_TRACE("difficulty " + std::to_string(d) + " level " + std::to_string(i));
      Level level = LevelParser::parse(line);
      BoundedVerdict v = BoundedSolver::solve(level);
      ASSERT_EQ(v.outcome, Outcome::Solved);
      EXPECT_EQ(v.moves, Solver::optimalMoves(level));
    }
  }
}

TEST(BoundedSolver, GivesUpAtItsBudgetItsDeadlineAndWhenStopped) {
  // A crowded 20x20 board whose search is far larger than a 64 KB budget.
  std::vector<Block> others;
  for (int x = 2; x < 20; x += 2)
    for (int y = 0; y < 18; y += 4) others.push_back({x, y, 1, 3});
  Level big = board(20, 0, 17, others);
  BoundedVerdict tight = BoundedSolver::solve(big, 64 << 10);
  EXPECT_EQ(tight.outcome, Outcome::OverBudget);
  EXPECT_GT(tight.explored, 0u);

  std::stop_source stop;
  stop.request_stop();
  EXPECT_EQ(BoundedSolver::solve(big, BoundedSolver::kDefaultBudgetBytes, stop.get_token()).outcome, Outcome::Stopped);

  // A passed deadline ends the big search undecided; a key already at the exit needs no search.
  auto past = std::chrono::steady_clock::now();
  EXPECT_EQ(BoundedSolver::solve(big, BoundedSolver::kDefaultBudgetBytes, {}, past).outcome, Outcome::OverBudget);
  EXPECT_EQ(BoundedSolver::solve(board(6, 4, 2, {}), BoundedSolver::kDefaultBudgetBytes, {}, past).outcome,
            Outcome::Solved);
}

}  // namespace
}  // namespace gravenix::puzzle
