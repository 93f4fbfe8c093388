// Analyses random sparse layouts; their hardest starts supply the short levels.
#pragma once

#include "game/puzzle/Candidate.h"

#include <cstdint>
#include <vector>

namespace gravenix::puzzle {

struct SampleSettings {
  int samples = 2000;
  int minMoves = 2;
  int maxMoves = 14;
  int maxBlocks = 9;
  std::size_t keepPerMoves = 48;
};

class ClusterSampler {
 public:
  // Deterministic in (seed, settings); one candidate per distinct cluster, its hardest start.
  static std::vector<Candidate> run(std::uint64_t seed, const SampleSettings& settings);
};

}  // namespace gravenix::puzzle
