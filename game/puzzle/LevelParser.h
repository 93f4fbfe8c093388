// Reads one resource line into a Level, forgiving about number types and absent keys.
#pragma once

#include "game/puzzle/Level.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string_view>

namespace gravenix::puzzle {

class LevelParser {
 public:
  // Throws std::invalid_argument when the line is not a JSON object of the level's shape, or when its
  // exit lies between cells.
  static Level parse(std::string_view line);
  // The same reading of a line already parsed, as the level editor hands its level over.
  static Level read(const nlohmann::ordered_json& root);

  // How many lines parse has been given in this process: a caller that should read a line once can
  // be held to it.
  static std::size_t parses();
};

}  // namespace gravenix::puzzle
