// Reads and writes the five level resources, one level line per text line.
#pragma once

#include "game/puzzle/LevelSet.h"

#include <string>

namespace gravenix::puzzle {

class LevelSetFiles {
 public:
  // The engine resource "gravenix/N" lives at <dir>/N.txt.
  static std::string path(const std::string& dir, int difficulty);

  // Throws std::runtime_error when a file cannot be written.
  static void write(const std::string& dir, const LevelSet& set);

  // The raw text, so that callers can judge line endings; throws when unreadable.
  static std::string readText(const std::string& dir, int difficulty);
};

}  // namespace gravenix::puzzle
