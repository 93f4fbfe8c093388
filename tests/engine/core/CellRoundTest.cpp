// Tests for gx::cellRound: half to even, near-halves, negatives and out-of-range input.
#include "engine/core/CellRound.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <limits>
#include <vector>

namespace gx {
namespace {

// Runs one table of inputs through cellRound, first in the rounding mode the process is in and
// then under three other modes, expecting the same answers each time.
struct RoundCase {
  double in;
  int out;
};

// Ties go to the even neighbour: 1e9 + 1.5 lies between 1000000001 and 1000000002 and gives the
// latter. 0.49999999999999994 catches rounding by adding 0.5, since that sum becomes 1.0. Values
// beyond int saturate, and NaN gives 0.
const std::vector<RoundCase> roundCases = {
    {0.0, 0},
    {-0.0, 0},
    {0.5, 0},
    {1.5, 2},
    {2.5, 2},
    {3.5, 4},
    {-0.5, 0},
    {-1.5, -2},
    {-2.5, -2},
    {2.4999999, 2},
    {2.5000001, 3},
    {-2.5000001, -3},
    {0.49999999999999994, 0},
    {2.0, 2},
    {-3.0, -3},
    {1e9 + 0.5, 1000000000},
    {1e9 + 1.5, 1000000002},
    {1e12, std::numeric_limits<int>::max()},
    {-1e12, std::numeric_limits<int>::min()},
    {std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max()},
    {std::numeric_limits<double>::quiet_NaN(), 0},
};

TEST(CellRoundTest, RoundsHalfToEven) {
  for (const RoundCase& c : roundCases) EXPECT_EQ(cellRound(c.in), c.out) << "input " << c.in;
}

TEST(CellRoundTest, IgnoresTheCurrentRoundingMode) {
  const int saved = std::fegetround();
  for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    for (const RoundCase& c : roundCases) EXPECT_EQ(cellRound(c.in), c.out) << "input " << c.in;
  }
  // The mode outlives the test unless put back; EXPECT_EQ does not return on failure, so this line
  // is still reached.
  std::fesetround(saved);
}

}  // namespace
}  // namespace gx
