// Tests which blocks count as never moving in any shortest solution.
#include "game/puzzle/DeadBlocks.h"

#include <gtest/gtest.h>

namespace gravenix::puzzle {
namespace {

Level board(std::vector<Block> others) {
  Level l;
  l.width = l.height = 6;
  l.exitX = 6;
  l.exitY = 3;
  l.blocks.push_back({0, 3, 2, 1});
  for (const Block& b : others) l.blocks.push_back(b);
  return l;
}

TEST(DeadBlocks, AreThoseNoShortestSolutionMoves) {
  struct Case {
    const char* name;
    Level level;
    std::vector<int> dead;
  };
  const Block blocker{4, 3, 1, 2};  // across the key's row, out by one up or two down
  const Case cases[] = {
      {"lone blocker", board({blocker}), {}},
      // Shutting the way up leaves the way down, two moves either way: the lid never moves.
      {"lid over the short way", board({blocker, {3, 5, 3, 1}}), {2}},
      {"far corner", board({blocker, {0, 0, 2, 1}}), {2}},
      // Both ways shut by a block that steps aside in one move: each lid moves in some
      // shortest solution, so neither is dead though no solution moves both.
      {"two lids", board({blocker, {4, 5, 2, 1}, {3, 1, 2, 1}}), {}},
      {"no solution", board({{2, 0, 1, 3}, {2, 3, 1, 3}}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DeadBlocks::of(c.level), c.dead);
  }
}

}  // namespace
}  // namespace gravenix::puzzle
