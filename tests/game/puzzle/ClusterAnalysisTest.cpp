// Tests cluster discovery, distances to solved, the hardest start and next-move hints.
#include "game/puzzle/ClusterAnalysis.h"
#include "game/puzzle/MoveRules.h"
#include "game/puzzle/Solver.h"

#include <gtest/gtest.h>

namespace gravenix::puzzle {
namespace {

Level keyRow3(std::vector<Block> others, int keyX = 0) {
  std::vector<Block> blocks{{keyX, 3, 2, 1}};
  blocks.insert(blocks.end(), others.begin(), others.end());
  return Level{blocks, 6, 3, 6, 6};
}

TEST(ClusterAnalysis, LoneKeyHasFivePositionsOneMoveApart) {
  auto a = ClusterAnalysis::analyse(keyRow3({}, 2));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->size(), 5u);
  EXPECT_EQ(a->maxDistance(), 1);
  EXPECT_EQ(a->countAtDistance(0), 1u);
  EXPECT_EQ(a->hardest(), keyRow3({}, 0));
  EXPECT_EQ(a->nextMove(keyRow3({}, 1)), (Move{0, 3}));
  EXPECT_FALSE(a->nextMove(keyRow3({}, 4)));
}

// A 1x3 that can only clear the key row from the floor, with a 2x1 sharing the floor:
// worked out by hand, no start needs more than three slides.
TEST(ClusterAnalysis, HardestStartMatchesTheHandCount) {
  auto a = ClusterAnalysis::analyse(keyRow3({{4, 2, 1, 3}, {3, 0, 2, 1}}));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->maxDistance(), 3);
  EXPECT_EQ(Solver::optimalMoves(a->hardest()), 3);
}

// From every member, following hints must win in exactly the member's distance, which
// must also be what the forward solver finds.
TEST(ClusterAnalysis, HintsWinInExactlyTheOptimalNumberOfMoves) {
  const Level start = keyRow3({{2, 3, 1, 3}, {0, 0, 3, 1}, {5, 0, 1, 2}, {4, 4, 2, 1}, {3, 1, 1, 2}});
  auto a = ClusterAnalysis::analyse(start);
  ASSERT_TRUE(a);
  ASSERT_GT(a->maxDistance(), 4);
  for (std::size_t i = 0; i < a->size(); ++i) {
    Level at = a->position(i);
    const int d = a->distance(i);
    ASSERT_EQ(Solver::optimalMoves(at), d);
    for (int step = 0; step < d; ++step) {
      auto m = a->nextMove(at);
      ASSERT_TRUE(m);
      ASSERT_TRUE(MoveRules::legal(at, *m));
      at = MoveRules::apply(at, *m);
    }
    EXPECT_TRUE(at.won());
    EXPECT_FALSE(a->nextMove(at));
  }
}

TEST(ClusterAnalysis, UnsolvableClusterHasNoDistances) {
  auto a = ClusterAnalysis::analyse(keyRow3({{3, 3, 2, 1}}));
  ASSERT_TRUE(a);
  EXPECT_FALSE(a->solvable());
  EXPECT_EQ(a->maxDistance(), -1);
  EXPECT_EQ(a->distance(0), -1);
  EXPECT_FALSE(a->nextMove(keyRow3({{3, 3, 2, 1}})));
}

TEST(ClusterAnalysis, PositionsOutsideTheClusterAreNotMembers) {
  auto a = ClusterAnalysis::analyse(keyRow3({{4, 2, 1, 3}}));
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->distanceOf(keyRow3({{4, 0, 1, 3}})));
  EXPECT_FALSE(a->distanceOf(keyRow3({{3, 2, 1, 3}})));  // another column: another layout
  EXPECT_FALSE(a->distanceOf(keyRow3({{4, 2, 1, 2}})));  // another length
  EXPECT_FALSE(a->distanceOf(keyRow3({{4, 2, 1, 3}, {0, 0, 2, 1}})));
  EXPECT_FALSE(a->nextMove(keyRow3({{3, 2, 1, 3}})));
}

TEST(ClusterAnalysis, StopsAtTheStateLimit) {
  EXPECT_FALSE(ClusterAnalysis::analyse(keyRow3({{4, 2, 1, 3}, {0, 0, 2, 1}}), 3));
  EXPECT_TRUE(ClusterAnalysis::analyse(keyRow3({{4, 2, 1, 3}, {0, 0, 2, 1}}), 100000));
}

}  // namespace
}  // namespace gravenix::puzzle
