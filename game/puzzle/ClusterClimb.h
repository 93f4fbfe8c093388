// Hill-climbs layouts toward clusters whose hardest start needs more moves.
#pragma once

#include "game/puzzle/Candidate.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace gravenix::puzzle {

struct ClimbSettings {
  int iterations = 20000;
  // Iterations without a new best before starting over from a fresh random layout.
  int restartAfter = 3000;
  // Clusters whose hardest start needs fewer moves are not worth keeping.
  int minRecord = 15;
  // Huge clusters are slow and never the hard ones; skip them.
  std::size_t stateLimit = 100000;
  // Kept per move count, so easy-to-find counts cannot crowd memory; rare counts are all kept.
  std::size_t keepPerMoves = 6;
  int keepAllFrom = 38;
};

class ClusterClimb {
 public:
  // Deterministic in (seed, settings); returns clusters met on the way, hardest start each.
  // With a start the first climb begins there instead of at a random layout.
  static std::vector<Candidate> run(std::uint64_t seed, const ClimbSettings& settings,
                                    const std::optional<Level>& start = std::nullopt);
};

}  // namespace gravenix::puzzle
