// In-place shuffle of any list, drawing from the engine's random numbers.
#pragma once

#include <utility>

#include "engine/core/Random.h"

namespace gravenix {

class IListExtensions {
 public:
  // Forward Fisher-Yates: every order equally likely; lists of fewer than two items draw nothing.
  template <class List>
  static void Shuffle(List& ts) {
    int n = static_cast<int>(ts.size());
    for (int i = 0; i < n - 1; ++i) {
      int r = gx::Random::Range(i, n);
      if (r != i) std::swap(ts[i], ts[r]);
    }
  }
};

}  // namespace gravenix
