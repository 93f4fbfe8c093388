// A level found by the search, with the figures the set selection orders by.
#pragma once

#include "game/puzzle/Level.h"

#include <cstddef>
#include <string>

namespace gravenix::puzzle {

struct Candidate {
  Level level;
  int moves = 0;
  std::size_t clusterSize = 0;
  std::string identity;
};

}  // namespace gravenix::puzzle
