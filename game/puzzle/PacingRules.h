// The pacing a shipped level set promises: waves, breathers, a gentle start and growing boards.
#pragma once

#include "game/puzzle/LevelLessons.h"

#include <array>
#include <string>
#include <vector>

namespace gravenix::puzzle {

// What the rules need to know of one level.
struct PacedLevel {
  int moves = 0;
  int blocks = 0;
  int deadBlocks = 0;
  // Only read for the tutorial levels at the start of easy.
  Lessons lessons;
};

class PacingRules {
 public:
  static constexpr int kWindow = 10;          // levels in the moving median
  static constexpr int kBreatherEvery = 8;    // a lighter level at least this often
  static constexpr int kMaxRun = 3;           // consecutive levels of one length
  static constexpr int kTutorial = 10;        // easy levels that each teach one thing
  static constexpr int kMaxDeadBlocks = 1;    // after the tutorial

  // One message per broken rule, naming the difficulty and level ("easy level 12: ...").
  // A difficulty with too few levels for a rule is judged on what it has.
  static std::vector<std::string> check(const std::array<std::vector<PacedLevel>, 5>& set);

  // The rules on one difficulty's move counts alone: runs, breathers and the moving median.
  static std::vector<std::string> checkWaves(const std::string& name, const std::vector<int>& moves);
};

}  // namespace gravenix::puzzle
