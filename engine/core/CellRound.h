// Rounding of continuous positions to grid cells, half to even so drags snap the same way on every platform.
#pragma once

#include <cmath>
#include <limits>

namespace gx {

// Explicit rather than std::nearbyint so a rounding mode changed elsewhere cannot alter the result.
inline int cellRound(double v) {
  if (std::isnan(v)) return 0;
  constexpr double lo = static_cast<double>(std::numeric_limits<int>::min());
  constexpr double hi = static_cast<double>(std::numeric_limits<int>::max());
  if (v <= lo) return std::numeric_limits<int>::min();
  if (v >= hi) return std::numeric_limits<int>::max();
  const double below = std::floor(v);
  // Exact in binary floating point, so 2.4999999 stays below the half.
  const double frac = v - below;
  double r = below;
  if (frac > 0.5) {
    r = below + 1.0;
  } else if (frac == 0.5) {
    r = std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
  }
  return static_cast<int>(r);
}

}  // namespace gx
