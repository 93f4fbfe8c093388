// Reorders a level's non-key blocks so that every position of one cluster lists them alike.
#include "game/puzzle/CanonicalOrder.h"

#include <algorithm>
#include <tuple>

namespace gravenix::puzzle {

Level CanonicalOrder::apply(const Level& level) {
  Level out = level;
  if (out.blocks.size() < 2) return out;
  auto rank = [](const Block& b) {
    return b.horizontal() ? std::make_tuple(0, b.y, b.x, b.w) : std::make_tuple(1, b.x, b.y, b.h);
  };
  std::stable_sort(out.blocks.begin() + 1, out.blocks.end(),
                   [&](const Block& a, const Block& b) { return rank(a) < rank(b); });
  return out;
}

}  // namespace gravenix::puzzle
