// Finds the blocks that stay put in every optimal solution of a level.
#pragma once

#include "game/puzzle/Level.h"

#include <vector>

namespace gravenix::puzzle {

// A block that every shortest solution leaves alone only walls the board in: a player
// reads it as scenery, so a level with many of them plays smaller than it looks.
class DeadBlocks {
 public:
  // Non-key block indices in the level's own order; empty for an unsolvable level.
  // The level must be valid and fit the 64-bit cluster analysis.
  static std::vector<int> of(const Level& level);
};

}  // namespace gravenix::puzzle
