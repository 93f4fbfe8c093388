// Tests for gx::Random: reproducibility, pinned sequences, ranges and evenness.
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

namespace gx {
namespace {

// Reseeds the shared generator on every call, so the result depends on the arguments alone and not
// on what was drawn earlier.
std::vector<int> drawInts(std::uint64_t seed, int n) {
  Random::seed(seed);
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(Random::Range(0, 1000));
  return out;
}

TEST(RandomTest, SameSeedGivesSameSequence) {
  EXPECT_EQ(drawInts(7, 50), drawInts(7, 50));
  EXPECT_NE(drawInts(7, 50), drawInts(8, 50));
}

// Pinned so a change of engine or bit mapping, which would alter every seeded level, is noticed.
TEST(RandomTest, SeededSequenceIsPinned) {
  EXPECT_EQ(drawInts(42, 8), (std::vector<int>{406, 824, 450, 662, 381, 428, 536, 144}));
  // Seeded again so the floats start from the beginning of the sequence instead of after the eight
  // integers.
  Random::seed(42);
  std::vector<float> floats;
  for (int i = 0; i < 4; ++i) floats.push_back(Random::value());
  // Compared exactly, with no tolerance: nine significant digits are enough to identify any float.
  EXPECT_EQ(floats, (std::vector<float>{0.755155563f, 0.63903141f, 0.752145231f, 0.136272684f}));
}

// everyValueSeen is set for ranges of at most six values, which 2000 draws can be expected to
// cover in full.
struct IntRangeCase {
  int min;
  int max;
  bool everyValueSeen;
};

TEST(RandomTest, IntegerRangeIsHalfOpen) {
  const std::vector<IntRangeCase> cases = {
      {0, 1, true},
      {0, 6, true},
      {-3, 3, true},
      {10, 13, true},
      {INT_MIN, INT_MAX, false},
      {-1000000, 1000000, false},
      {INT_MAX - 2, INT_MAX, true},
  };
  Random::seed(1);
  for (const IntRangeCase& c : cases) {
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) {
      // From INT_MIN to INT_MAX the width is 4294967295, more than an int can hold, so this case
      // fails if the width is computed in plain int.
      const int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min) << c.min << ".." << c.max;
      ASSERT_LT(v, c.max) << c.min << ".." << c.max;
      ++seen[v];
    }
    if (c.everyValueSeen) {
      // Stopping short of max keeps the counter from overflowing in the case that ends at INT_MAX.
      for (int v = c.min; v < c.max; ++v) EXPECT_TRUE(seen.contains(v)) << v << " never drawn";
    }
  }
}

TEST(RandomTest, EmptyIntegerRangeGivesMin) {
  const std::vector<std::pair<int, int>> cases = {{5, 5}, {7, 3}, {INT_MAX, INT_MIN}, {-1, -1}};
  // A reversed range counts as empty too: (7, 3) gives 7.
  for (auto [min, max] : cases) EXPECT_EQ(Random::Range(min, max), min) << min << ".." << max;
}

TEST(RandomTest, SmallIntegerRangeIsEven) {
  Random::seed(3);
  const int draws = 60000;
  std::map<int, int> counts;
  for (int i = 0; i < draws; ++i) ++counts[Random::Range(0, 6)];
  for (auto [value, count] : counts) {
    // Each value is expected 10000 times, give or take 500. The standard deviation is about 91, so
    // the tolerance is wide, and the fixed seed makes the counts repeatable.
    EXPECT_NEAR(count, draws / 6, draws / 6 / 20) << "value " << value;
  }
}

struct FloatRangeCase {
  float min;
  float max;
};

TEST(RandomTest, RealRangeIsClosed) {
  const std::vector<FloatRangeCase> cases = {{0.0f, 1.0f}, {-2.5f, 2.5f},  {100.0f, 100.5f},
                                             {3.0f, 3.0f}, {1e-6f, 2e-6f}, {-1e30f, 1e30f}};
  Random::seed(5);
  for (const FloatRangeCase& c : cases) {
    // Each bound starts at the opposite end, so the first draw sets both.
    float lo = c.max;
    float hi = c.min;
    for (int i = 0; i < 5000; ++i) {
      const float v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LE(v, c.max);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    // The range from 3 to 3 can only give one value, so no spread is asked of it.
    if (c.min < c.max) {
      EXPECT_LT(lo, hi) << "no spread in " << c.min << ".." << c.max;
    }
  }
}

TEST(RandomTest, ValueStaysInUnitInterval) {
  Random::seed(9);
  double sum = 0;
  for (int i = 0; i < 20000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
  }
  // The mean of 20000 even draws has a standard error of about 0.002, so 0.01 leaves about five
  // times that.
  EXPECT_NEAR(sum / 20000, 0.5, 0.01);
}

}  // namespace
}  // namespace gx
