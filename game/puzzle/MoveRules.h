// Whether a slide is allowed on a level, and the level after making it.
#pragma once

#include "game/puzzle/Level.h"
#include "game/puzzle/Move.h"

namespace gravenix::puzzle {

class MoveRules {
 public:
  // The block exists, moves along its own axis, stays on the board and crosses only free cells.
  static bool legal(const Level& level, const Move& move);

  // Throws std::invalid_argument when the move is not legal.
  static Level apply(const Level& level, const Move& move);
};

}  // namespace gravenix::puzzle
