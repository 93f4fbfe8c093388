// Tests the block order that makes every position of a cluster list its blocks alike.
#include "game/puzzle/CanonicalOrder.h"

#include <gtest/gtest.h>

namespace gravenix::puzzle {
namespace {

TEST(CanonicalOrder, KeepsTheKeyFirstAndSortsByOrientationLineThenPosition) {
  Level l{{{1, 3, 2, 1}, {5, 0, 1, 2}, {3, 5, 3, 1}, {0, 5, 2, 1}, {2, 0, 1, 3}}, 6, 3, 6, 6};
  Level c = CanonicalOrder::apply(l);
  std::vector<Block> expected{{1, 3, 2, 1}, {0, 5, 2, 1}, {3, 5, 3, 1}, {2, 0, 1, 3}, {5, 0, 1, 2}};
  EXPECT_EQ(c.blocks, expected);
}

}  // namespace
}  // namespace gravenix::puzzle
