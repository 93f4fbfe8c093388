// Tests that random layouts are always valid, solvable in principle and reproducible.
#include "game/puzzle/ClusterClimb.h"
#include "game/puzzle/ClusterSampler.h"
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

// The level set is only reproducible if each search task is a pure function of its seed.
TEST(SearchTasks, SameSeedSameCandidates) {
    ClimbSettings climb;
    climb.iterations = 60;
    climb.restartAfter = 20;
    climb.minRecord = 2;
    auto a = ClusterClimb::run(42, climb);
    auto b = ClusterClimb::run(42, climb);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].identity, b[i].identity);

    SampleSettings sample;
    sample.samples = 80;
    auto c = ClusterSampler::run(42, sample);
    auto d = ClusterSampler::run(42, sample);
    ASSERT_FALSE(c.empty());
    ASSERT_EQ(c.size(), d.size());
    for (std::size_t i = 0; i < c.size(); ++i) EXPECT_EQ(c[i].level, d[i].level);
}

}  // namespace
}  // namespace gravenix::puzzle
