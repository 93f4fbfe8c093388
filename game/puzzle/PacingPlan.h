// The optimal move count wanted at each level of each difficulty: rising waves with breathers.
#pragma once

#include <vector>

namespace gravenix::puzzle {

class PacingPlan {
 public:
  // One target per level of the difficulty, in level order. Each difficulty is a row of
  // ten-level waves whose every level sits at or above the same level of the wave before
  // it, so a moving median over ten levels can only rise.
  static std::vector<int> targets(int difficulty);
};

}  // namespace gravenix::puzzle
