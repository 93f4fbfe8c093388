// Reorders a level's non-key blocks so that every position of one cluster lists them alike.
#pragma once

#include "game/puzzle/Level.h"

namespace gravenix::puzzle {

// Blocks sharing a row (or column) can never pass each other, so ordering by
// orientation, line and then position gives the same order anywhere in the cluster.
class CanonicalOrder {
 public:
  static Level apply(const Level& level);
};

}  // namespace gravenix::puzzle
