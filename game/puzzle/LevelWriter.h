// Writes a Level as the one-line compact JSON the resources hold.
#pragma once

#include "game/puzzle/Level.h"

#include <string>

namespace gravenix::puzzle {

class LevelWriter {
 public:
  static std::string write(const Level& level);
};

}  // namespace gravenix::puzzle
