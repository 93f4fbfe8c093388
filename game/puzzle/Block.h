// One rectangular sliding block, anchored at its lower-left cell.
#pragma once

namespace gravenix::puzzle {

struct Block {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  // Blocks longer than tall slide along x, the rest along y.
  bool horizontal() const { return w > h; }
  int length() const { return horizontal() ? w : h; }

  bool operator==(const Block&) const = default;
};

}  // namespace gravenix::puzzle
