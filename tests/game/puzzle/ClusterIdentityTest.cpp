// Tests that cluster names agree exactly for positions of the same cluster.
#include "game/puzzle/ClusterIdentity.h"
#include "game/puzzle/MoveRules.h"

#include <gtest/gtest.h>

namespace gravenix::puzzle {
namespace {

Level start() { return Level{{{0, 3, 2, 1}, {2, 3, 1, 3}, {0, 0, 3, 1}, {5, 0, 1, 2}, {4, 4, 2, 1}}, 6, 3, 6, 6}; }

TEST(ClusterIdentity, SameAfterMovesAndReordering) {
  Level moved = MoveRules::apply(MoveRules::apply(start(), {3, 2}), {2, 2});
  Level reordered = moved;
  std::swap(reordered.blocks[1], reordered.blocks[4]);
  std::swap(reordered.blocks[2], reordered.blocks[3]);
  const std::string id = ClusterIdentity::of(start());
  EXPECT_EQ(ClusterIdentity::of(moved), id);
  EXPECT_EQ(ClusterIdentity::of(reordered), id);
}

TEST(ClusterIdentity, DiffersForAnotherLayoutOrAnUnreachablePosition) {
  const std::string id = ClusterIdentity::of(start());
  Level extra = start();
  extra.blocks.push_back({0, 1, 2, 1});
  EXPECT_NE(ClusterIdentity::of(extra), id);
  // Two 1x2s stacked in one column keep their order, so swapping them is another cluster.
  Level a{{{0, 3, 2, 1}, {5, 0, 1, 2}, {5, 2, 1, 3}}, 6, 3, 6, 6};
  Level b{{{0, 3, 2, 1}, {5, 0, 1, 3}, {5, 3, 1, 2}}, 6, 3, 6, 6};
  EXPECT_NE(ClusterIdentity::of(a), ClusterIdentity::of(b));
}

}  // namespace
}  // namespace gravenix::puzzle
