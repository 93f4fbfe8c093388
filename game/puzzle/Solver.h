// Finds a shortest solution of a level, counting any slide of one block as one move.
#pragma once

#include "game/puzzle/Level.h"
#include "game/puzzle/Solution.h"

namespace gravenix::puzzle {

class Solver {
public:
    // Throws std::invalid_argument for a level that fails validation or exceeds 8x8.
    static Solution solve(const Level& level);

    // Optimal move count, or -1 when the key can never reach the exit.
    static int optimalMoves(const Level& level);
};

}  // namespace gravenix::puzzle
