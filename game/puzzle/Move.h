// One slide of one block; positive distances go right (horizontal) or up (vertical).
#pragma once

namespace gravenix::puzzle {

struct Move {
  int block = 0;
  int distance = 0;

  bool operator==(const Move&) const = default;
};

}  // namespace gravenix::puzzle
