// A level as read from a resource line: board size, blocks (index 0 is the key) and exit.
#pragma once

#include "game/puzzle/Block.h"

#include <vector>

namespace gravenix::puzzle {

struct Level {
  std::vector<Block> blocks;
  int exitX = 0;
  int exitY = 0;
  int width = 0;
  int height = 0;

  // The key has reached the exit when it covers the two cells just inside it.
  bool won() const { return !blocks.empty() && blocks[0].x == exitX - 2 && blocks[0].y == exitY; }

  bool operator==(const Level&) const = default;
};

}  // namespace gravenix::puzzle
