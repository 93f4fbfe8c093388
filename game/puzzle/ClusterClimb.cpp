// Hill-climbs layouts toward clusters whose hardest start needs more moves.
#include "game/puzzle/ClusterClimb.h"

#include "game/puzzle/CanonicalOrder.h"
#include "game/puzzle/ClusterAnalysis.h"
#include "game/puzzle/ClusterIdentity.h"
#include "game/puzzle/Random.h"
#include "game/puzzle/RandomLayout.h"

#include <map>
#include <unordered_set>

namespace gravenix::puzzle {

namespace {

struct Scored {
  Level level;
  int moves = -1;
  std::size_t size = 0;
};

Level mutate(const Level& base, Random& random) {
  Level level = base;
  const int others = int(level.blocks.size()) - 1;
  int op = random.below(100);
  if (others == 0) op = 0;
  if (op < 35) {
    // A full board cannot take another block; swap one instead.
    if (!RandomLayout::addBlock(level, random) && others > 0) {
      level.blocks.erase(level.blocks.begin() + 1 + random.below(others));
      RandomLayout::addBlock(level, random);
    }
  } else if (op < 65) {
    level.blocks.erase(level.blocks.begin() + 1 + random.below(others));
  } else {
    level.blocks.erase(level.blocks.begin() + 1 + random.below(others));
    RandomLayout::addBlock(level, random);
  }
  return CanonicalOrder::apply(level);
}

}  // namespace

std::vector<Candidate> ClusterClimb::run(std::uint64_t seed, const ClimbSettings& settings,
                                         const std::optional<Level>& start) {
  Random random(seed);
  std::vector<Candidate> found;
  std::unordered_set<std::string> seen;
  std::map<int, std::size_t> perMoves;

  auto evaluate = [&](const Level& level) -> std::optional<ClusterAnalysis> {
    auto a = ClusterAnalysis::analyse(level, settings.stateLimit);
    if (!a || !a->solvable()) return std::nullopt;
    const int moves = a->maxDistance();
    if (moves >= settings.minRecord && (moves >= settings.keepAllFrom || perMoves[moves] < settings.keepPerMoves)) {
      std::string id = ClusterIdentity::of(*a);
      if (seen.insert(id).second) {
        ++perMoves[moves];
        found.push_back({a->hardest(), moves, a->size(), std::move(id)});
      }
    }
    return a;
  };

  std::optional<ClusterAnalysis> current;
  if (start) current = evaluate(CanonicalOrder::apply(*start));
  int best = current ? current->maxDistance() : -1;
  int sinceBest = 0;
  for (int it = 0; it < settings.iterations; ++it) {
    if (!current || sinceBest >= settings.restartAfter) {
      current = evaluate(CanonicalOrder::apply(RandomLayout::generate(random, 8 + random.below(6))));
      best = current ? current->maxDistance() : -1;
      sinceBest = 0;
      continue;
    }
    // Mutating a random member, not only the hardest, lets the layout drift across the cluster.
    Level base =
        random.chance(50) ? current->hardest() : current->position(std::size_t(random.below(int(current->size()))));
    auto next = evaluate(mutate(base, random));
    ++sinceBest;
    if (!next) continue;
    const int moves = next->maxDistance();
    if (moves >= current->maxDistance() || (moves == current->maxDistance() - 1 && random.chance(3))) {
      current = std::move(next);
      if (moves > best) {
        best = moves;
        sinceBest = 0;
      }
    }
  }
  return found;
}

}  // namespace gravenix::puzzle
