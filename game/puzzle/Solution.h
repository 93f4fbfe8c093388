// The outcome of solving one level: the optimal move list, or that none exists.
#pragma once

#include "game/puzzle/Move.h"

#include <cstddef>
#include <vector>

namespace gravenix::puzzle {

struct Solution {
  bool solvable = false;
  // The search hit its position or memory bound before an answer: neither solvable nor proven not.
  bool gaveUp = false;
  std::vector<Move> moves;
  // Positions the search stored; a cost figure for tools, not part of the answer.
  std::size_t explored = 0;
};

}  // namespace gravenix::puzzle
