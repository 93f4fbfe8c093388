// Reads one resource line into a Level, forgiving about number types and absent keys.
#pragma once

#include "game/puzzle/Level.h"

#include <string_view>

namespace gravenix::puzzle {

class LevelParser {
 public:
  // Throws std::invalid_argument when the line is not a JSON object of the level's shape.
  static Level parse(std::string_view line);
};

}  // namespace gravenix::puzzle
