// A text name shared by exactly the positions of one cluster, for duplicate detection.
#pragma once

#include "game/puzzle/ClusterAnalysis.h"
#include "game/puzzle/Level.h"

#include <string>

namespace gravenix::puzzle {

class ClusterIdentity {
 public:
  static std::string of(const Level& level);
  // For callers that already analysed CanonicalOrder::apply(level).
  static std::string of(const ClusterAnalysis& canonicalAnalysis);
};

}  // namespace gravenix::puzzle
