// Shortest solution length on boards of any size, within a state budget and stoppable from another thread.
#pragma once

#include "game/puzzle/Level.h"

#include <chrono>
#include <cstddef>
#include <stop_token>
#include <string>

namespace gravenix::puzzle {

struct BoundedVerdict {
  enum class Outcome { Solved, Unsolvable, OverBudget, Stopped, Invalid };
  Outcome outcome = Outcome::Invalid;
  // Fewest slides that free the key block; meaningful only when solved.
  int moves = -1;
  std::size_t explored = 0;
  // The first broken rule of an invalid level.
  std::string problem;
};

class BoundedSolver {
 public:
  // Positions kept in memory at most; a level needing more is answered OverBudget, never guessed.
  static constexpr std::size_t kDefaultBudgetBytes = std::size_t(48) << 20;

  // Breadth-first over whole slides (any distance counts as one move), the same measure as Solver,
  // but without its 8x8 limit: a position is one byte per block, so a 20x20 board fits. A search still
  // going at the deadline is answered OverBudget, as one that outgrows its memory is.
  static BoundedVerdict solve(
      const Level& level, std::size_t budgetBytes = kDefaultBudgetBytes, std::stop_token stop = {},
      std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max());
};

}  // namespace gravenix::puzzle
