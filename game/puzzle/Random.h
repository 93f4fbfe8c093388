// A small seeded generator whose sequence is the same on every platform and library.
#pragma once

#include <cstdint>

namespace gravenix::puzzle {

// The standard distributions are implementation-defined, which would let a library
// upgrade silently change the generated level set; this one is fixed.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  static std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }

  std::uint64_t next() {
    state_ += 0x9e3779b97f4a7c15ull;
    return mix(state_);
  }

  // Uniform enough in [0, n) for n far below 2^32.
  int below(int n) { return int((next() >> 32) * std::uint64_t(n) >> 32); }
  bool chance(int percent) { return below(100) < percent; }

 private:
  std::uint64_t state_;
};

}  // namespace gravenix::puzzle
