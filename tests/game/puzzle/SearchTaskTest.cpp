// Tests that each search task of the generator is a pure function of its seed.
#include "game/puzzle/ClusterClimb.h"
#include "game/puzzle/ClusterSampler.h"

#include <gtest/gtest.h>

namespace gravenix::puzzle {
namespace {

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
