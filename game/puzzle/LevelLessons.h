// Names what a short level teaches, read from its shortest solution.
#pragma once

#include "game/puzzle/Level.h"

#include <string>
#include <vector>

namespace gravenix::puzzle {

struct Lessons {
  // A three-long block stands across the key's path and has to move.
  bool longBlocker = false;
  // A block across the key's path leaves by its far side: the short way out is shut.
  bool farSide = false;
  // One block slides twice.
  bool movesTwice = false;
  // The first slide clears the way for a blocker, not for the key itself.
  bool chain = false;

  // The lessons in a fixed order, for messages and comparisons.
  std::vector<std::string> names() const;
};

class LevelLessons {
 public:
  // Reads the solver's own shortest solution, so the answer is the same on every run.
  // The level must be valid and solvable.
  static Lessons of(const Level& level);
};

}  // namespace gravenix::puzzle
