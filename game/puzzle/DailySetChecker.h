// Verifies the puzzles of the day: count, band, solvable, pruned, all distinct and none a shipped level.
#pragma once

#include "game/puzzle/LevelSetChecker.h"

#include <string>
#include <unordered_set>

namespace gravenix::puzzle {

class DailySetChecker {
 public:
  // Reads <dir>/daily.txt and the five level files beside it.
  static CheckReport check(const std::string& dir, int threads = 0);
  // The cluster identities of the five shipped level files; unreadable lines are skipped.
  static std::unordered_set<std::string> shippedIdentities(const std::string& dir, int threads = 0);
};

}  // namespace gravenix::puzzle
