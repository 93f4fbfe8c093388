// Bit-to-number mapping for gx::Random, done by hand because the standard distributions differ by library.
#include "engine/core/Random.h"

#include <mutex>
#include <random>

namespace gx {
namespace {

struct RandomState {
  std::mutex mutex;
  // Unseeded runs should differ from each other; seeded ones are reproducible.
  std::mt19937_64 engine{std::random_device{}()};
};

RandomState& state() {
  static RandomState s;
  return s;
}

std::uint64_t next() {
  RandomState& s = state();
  std::lock_guard lock(s.mutex);
  return s.engine();
}

// 24 bits is all a float mantissa holds, so the result is exact and 1.0 is reachable.
float unit() {
  constexpr std::uint64_t top = (std::uint64_t{1} << 24) - 1;
  return static_cast<float>(next() >> 40) / static_cast<float>(top);
}

}  // namespace

void Random::seed(std::uint64_t seed) {
  RandomState& s = state();
  std::lock_guard lock(s.mutex);
  s.engine.seed(seed);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
  // Draws below 2^64 mod span would make the low residues more likely than the others.
  const std::uint64_t threshold = (0 - span) % span;
  std::uint64_t x = next();
  while (x < threshold) x = next();
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(x % span));
}

float Random::Range(float min, float max) {
  // Separate statements keep compilers that contract within an expression (clang on ARM)
  // from fusing this into an FMA, which would round differently from x86.
  const float scaled = unit() * (max - min);
  const float r = min + scaled;
  // Rounding could still step just past the upper end.
  if (min <= max) return r > max ? max : r;
  return r < max ? max : r;
}

float Random::value() { return unit(); }

}  // namespace gx
