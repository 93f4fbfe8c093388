// Process-wide seedable uniform random numbers, identical on every platform for a given seed.
#pragma once

#include <cstdint>

namespace gx {

class Random {
 public:
  static void seed(std::uint64_t seed);

  // Integer in [min, max); min when max <= min.
  static int Range(int min, int max);
  // Real in [min, max], both ends reachable.
  static float Range(float min, float max);
  // Real in [0, 1], both ends reachable.
  static float value();
};

}  // namespace gx
