// Finds a shortest solution of a level, counting any slide of one block as one move.
#pragma once

#include "game/puzzle/Level.h"
#include "game/puzzle/Solution.h"

#include <cstddef>

namespace gravenix::puzzle {

// How far one search may go. A valid 8x8 board of 16 blocks can have more positions than memory
// holds; past either bound the search stops and says it gave up.
struct SolverLimits {
  std::size_t maxPositions = 4'000'000;
  std::size_t maxBytes = std::size_t(256) << 20;
};

class Solver {
 public:
  // Throws std::invalid_argument for a level that fails validation or exceeds 8x8.
  static Solution solve(const Level& level, const SolverLimits& limits = {});

  // Optimal move count, or -1 when the key can never reach the exit; throws std::runtime_error
  // when the search gives up, since no number would be the truth.
  static int optimalMoves(const Level& level, const SolverLimits& limits = {});
};

}  // namespace gravenix::puzzle
