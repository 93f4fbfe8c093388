// Builds the puzzles of the day from a seed, identically for any thread count, none of them a shipped level.
#pragma once

#include "game/puzzle/Level.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace gravenix::puzzle {

struct DailyOptions {
  std::uint64_t seed = 1;
  int threads = 0;
  // Cluster identities of the shipped levels, which no day may repeat.
  std::unordered_set<std::string> shipped;
  std::function<void(const std::string&)> log;
};

class DailySetGenerator {
 public:
  // DailySet::kCount levels in day order; fewer only if the search found too few.
  static std::vector<Level> generate(const DailyOptions& options);
};

}  // namespace gravenix::puzzle
