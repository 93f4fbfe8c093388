// One block of a parsed level: its anchor cell and its size in cells.
#pragma once

namespace gravenix {

struct Piece {
  int x = 0;
  int y = 0;
  int pType = 0;
  int _w = 0;
  int _h = 0;
  int _x = 0;
  int _y = 0;
};

}  // namespace gravenix
