// Analyses random sparse layouts; their hardest starts supply the short levels.
#include "game/puzzle/ClusterSampler.h"

#include "game/puzzle/CanonicalOrder.h"
#include "game/puzzle/ClusterAnalysis.h"
#include "game/puzzle/ClusterIdentity.h"
#include "game/puzzle/Random.h"
#include "game/puzzle/RandomLayout.h"

#include <map>
#include <unordered_set>

namespace gravenix::puzzle {

std::vector<Candidate> ClusterSampler::run(std::uint64_t seed, const SampleSettings& settings) {
  Random random(seed);
  std::vector<Candidate> found;
  std::unordered_set<std::string> seen;
  std::map<int, std::size_t> perMoves;
  for (int i = 0; i < settings.samples; ++i) {
    Level layout = CanonicalOrder::apply(RandomLayout::generate(random, 1 + random.below(settings.maxBlocks)));
    auto a = ClusterAnalysis::analyse(layout, 200000);
    if (!a || !a->solvable()) continue;
    const int moves = a->maxDistance();
    if (moves < settings.minMoves || moves > settings.maxMoves) continue;
    if (perMoves[moves] >= settings.keepPerMoves) continue;
    std::string id = ClusterIdentity::of(*a);
    if (!seen.insert(id).second) continue;
    ++perMoves[moves];
    found.push_back({a->hardest(), moves, a->size(), std::move(id)});
  }
  return found;
}

}  // namespace gravenix::puzzle
