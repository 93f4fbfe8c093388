// Tests detection and removal of blocks that do not change the optimal move count.
#include "game/puzzle/BlockRelevance.h"
#include "game/puzzle/Solver.h"

#include <gtest/gtest.h>

namespace gravenix::puzzle {
namespace {

// Key, a 1x3 across its row that must reach the floor, and a 2x1 on the floor in its way.
Level needed() { return Level{{{0, 3, 2, 1}, {4, 2, 1, 3}, {3, 0, 2, 1}}, 6, 3, 6, 6}; }

TEST(BlockRelevance, EveryBlockOfATightLevelMatters) { EXPECT_TRUE(BlockRelevance::idleBlocks(needed()).empty()); }

TEST(BlockRelevance, FindsAndPrunesBlocksOffThePath) {
  Level l = needed();
  l.blocks.insert(l.blocks.begin() + 1, Block{0, 5, 3, 1});  // top row, touches nothing
  l.blocks.push_back({0, 0, 1, 2});                          // left of the floor block, not in its way
  EXPECT_EQ(BlockRelevance::idleBlocks(l), (std::vector<int>{1, 4}));
  Level pruned = BlockRelevance::prune(l);
  EXPECT_EQ(pruned, needed());
  EXPECT_EQ(Solver::optimalMoves(pruned), 3);
}

// A 1x2 across the key row leaves up (one 2x1 above it) or down (two 2x1s below it).
// Either lower block alone is idle, but not both: pruning must keep exactly one.
TEST(BlockRelevance, PruneRechecksAfterEachRemoval) {
  Level l{{{0, 3, 2, 1}, {4, 3, 1, 2}, {4, 2, 2, 1}, {4, 1, 2, 1}, {4, 5, 2, 1}}, 6, 3, 6, 6};
  ASSERT_EQ(Solver::optimalMoves(l), 3);
  EXPECT_EQ(BlockRelevance::idleBlocks(l), (std::vector<int>{2, 3}));
  Level pruned = BlockRelevance::prune(l);
  EXPECT_EQ(pruned.blocks.size(), 4u);
  EXPECT_EQ(Solver::optimalMoves(pruned), 3);
  EXPECT_TRUE(BlockRelevance::idleBlocks(pruned).empty());
}

}  // namespace
}  // namespace gravenix::puzzle
