// Which level the continue and start buttons open, from the levels-passed counters.
#pragma once

#include <vector>

namespace gravenix {

struct LevelChoice {
  int difficulty = 0;
  int level = 0;
};

// The next unsolved level of difficulty d: its counter, held to the last level (a finished difficulty
// replays its last level rather than asking for a line the level source does not have).
int continueLevelOf(const std::vector<int>& levelPass, int d);

// The start button: the next level of the first difficulty with one left, in difficulty order; with
// every difficulty finished, the last level of the last difficulty.
LevelChoice startLevel(const std::vector<int>& levelPass);

}  // namespace gravenix
