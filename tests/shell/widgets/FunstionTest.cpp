// The signed angle of a direction: the quadrants, the half turn and the degenerate case.
#include "shell/widgets/Funstion.h"

#include <gtest/gtest.h>

using gravenix::Funstion;

// Each case expects the angle in degrees of the direction from the first point to the second,
// counter-clockwise from right: (2, 2) to (2, 5) is (0, 3), which gives 90.
TEST(FunstionTest, AngleBetweenVector2) {
  struct Case {
    const char* name;
    gx::Vec2 from, to;
    float angle;
  } cases[] = {
      {"up-right", {0, 0}, {1, 1}, 45},
      {"down-right", {0, 0}, {1, -1}, -45},
      {"left is a half turn, positive", {0, 0}, {-1, 0}, 180},
      {"right", {0, 0}, {3, 0}, 0},
      {"straight up", {2, 2}, {2, 5}, 90},
      {"down-left", {1, 1}, {0, 0}, -135},
      {"equal points", {4, -2}, {4, -2}, 0},
      {"nearly equal points still have a direction", {0, 0}, {0, -1e-6f}, -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The sign counts: -180 for left would fail.
    EXPECT_NEAR(Funstion::AngleBetweenVector2(c.from, c.to), c.angle, 1e-3f);
  }
}
