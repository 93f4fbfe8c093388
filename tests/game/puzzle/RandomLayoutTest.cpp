// Tests that random layouts are always valid and never block the exit for good.
#include "game/puzzle/LevelValidator.h"
#include "game/puzzle/LevelWriter.h"
#include "game/puzzle/RandomLayout.h"

#include <gtest/gtest.h>

namespace gravenix::puzzle {
namespace {

TEST(RandomLayout, LayoutsAreValidAndNeverWallTheExitOff) {
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    Random random(seed);
    Level level = RandomLayout::generate(random, int(seed % 16));
    ASSERT_TRUE(LevelValidator::validate(level).empty()) << LevelWriter::write(level);
    ASSERT_EQ(level.blocks[0].y, RandomLayout::kKeyRow);
    ASSERT_FALSE(level.won());
    for (std::size_t i = 1; i < level.blocks.size(); ++i) {
      const Block& b = level.blocks[i];
      ASSERT_FALSE(b.horizontal() && b.y == RandomLayout::kKeyRow && b.x > level.blocks[0].x)
          << LevelWriter::write(level);
    }
  }
}

TEST(RandomLayout, AddBlockFailsOnlyWhenNothingFits) {
  // Every cell but (5,0) is covered by 2x1s and the key: no block fits.
  Level full{{{0, 3, 2, 1}}, 6, 3, 6, 6};
  for (int y = 0; y < 6; ++y)
    for (int x = (y == 3 ? 2 : 0); x + 1 < 6; x += 2) full.blocks.push_back({x, y, 2, 1});
  full.blocks.erase(full.blocks.begin() + 3);  // frees (4,0) and (5,0)
  Random random(7);
  Level more = full;
  ASSERT_TRUE(RandomLayout::addBlock(more, random));
  EXPECT_EQ(more.blocks.back(), (Block{4, 0, 2, 1}));
  EXPECT_FALSE(RandomLayout::addBlock(more, random));
}

}  // namespace
}  // namespace gravenix::puzzle
