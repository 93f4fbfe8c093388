// A text name shared by exactly the positions of one cluster, for duplicate detection.
#include "game/puzzle/ClusterIdentity.h"

#include "game/puzzle/CanonicalOrder.h"
#include "game/puzzle/LevelWriter.h"

namespace gravenix::puzzle {

std::string ClusterIdentity::of(const Level& level) {
  auto analysis = ClusterAnalysis::analyse(CanonicalOrder::apply(level));
  return of(*analysis);
}

std::string ClusterIdentity::of(const ClusterAnalysis& canonicalAnalysis) {
  // The exit is normalised away: it is implied by the board width and the key's row.
  return LevelWriter::write(canonicalAnalysis.minimum());
}

}  // namespace gravenix::puzzle
