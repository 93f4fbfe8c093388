// Finds the blocks that stay put in every optimal solution of a level.
#include "game/puzzle/DeadBlocks.h"

#include "game/puzzle/ClusterAnalysis.h"
#include "game/puzzle/MoveRules.h"

#include <algorithm>
#include <unordered_set>

namespace gravenix::puzzle {

std::vector<int> DeadBlocks::of(const Level& level) {
  auto a = ClusterAnalysis::analyse(level);
  auto startIndex = a->indexOf(level);
  if (!startIndex || a->distance(*startIndex) < 0) return {};
  // Walk every position on some shortest path: each step from one goes exactly one move closer.
  std::vector<bool> moves(level.blocks.size(), false);
  std::unordered_set<std::size_t> seen{*startIndex};
  std::vector<std::size_t> queue{*startIndex};
  const int span = std::max(level.width, level.height);
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::size_t k = queue[head];
    const int want = a->distance(k) - 1;
    if (want < 0) continue;
    const Level here = a->position(k);
    for (int b = 0; b < int(here.blocks.size()); ++b) {
      for (int sign : {-1, 1}) {
        for (int step = 1; step < span; ++step) {
          const Move m{b, sign * step};
          if (!MoveRules::legal(here, m)) break;
          auto next = a->indexOf(MoveRules::apply(here, m));
          if (!next || a->distance(*next) != want) continue;
          moves[std::size_t(b)] = true;
          if (seen.insert(*next).second) queue.push_back(*next);
        }
      }
    }
  }
  std::vector<int> dead;
  for (int b = 1; b < int(level.blocks.size()); ++b)
    if (!moves[std::size_t(b)]) dead.push_back(b);
  return dead;
}

}  // namespace gravenix::puzzle
