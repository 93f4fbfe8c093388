// Finds blocks that do not affect a level's optimal move count, and strips them.
#include "game/puzzle/BlockRelevance.h"

#include "game/puzzle/Solver.h"

namespace gravenix::puzzle {

Level BlockRelevance::without(const Level& level, int block) {
  Level out = level;
  out.blocks.erase(out.blocks.begin() + block);
  return out;
}

std::vector<int> BlockRelevance::idleBlocks(const Level& level) {
  std::vector<int> idle;
  const int moves = Solver::optimalMoves(level);
  for (int i = 1; i < int(level.blocks.size()); ++i)
    if (Solver::optimalMoves(without(level, i)) == moves) idle.push_back(i);
  return idle;
}

Level BlockRelevance::prune(const Level& level) {
  Level current = level;
  const int moves = Solver::optimalMoves(current);
  bool removed = true;
  while (removed) {
    removed = false;
    for (int i = int(current.blocks.size()) - 1; i >= 1; --i) {
      Level candidate = without(current, i);
      if (Solver::optimalMoves(candidate) == moves) {
        current = std::move(candidate);
        removed = true;
      }
    }
  }
  return current;
}

}  // namespace gravenix::puzzle
