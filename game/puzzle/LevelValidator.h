// Checks a Level against the rules every shipped level must satisfy, naming each broken rule.
#pragma once

#include "game/puzzle/Level.h"

#include <string>
#include <vector>

namespace gravenix::puzzle {

class LevelValidator {
 public:
  // Empty when the level is valid; otherwise one message per problem, in block order.
  static std::vector<std::string> validate(const Level& level);

  static bool allowedShape(const Block& b);

  // Larger than any board a screen can show; the check comes before anything is sized by the board.
  static constexpr int kMaxSide = 64;
};

}  // namespace gravenix::puzzle
