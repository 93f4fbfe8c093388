// Finds blocks that do not affect a level's optimal move count, and strips them.
#pragma once

#include "game/puzzle/Level.h"

#include <vector>

namespace gravenix::puzzle {

class BlockRelevance {
 public:
  // Non-key blocks whose removal leaves the optimal move count unchanged.
  static std::vector<int> idleBlocks(const Level& level);

  // Removes idle blocks one at a time until every remaining block matters; the
  // optimal move count is unchanged. Removal can make another block idle, hence the loop.
  static Level prune(const Level& level);

  static Level without(const Level& level, int block);
};

}  // namespace gravenix::puzzle
