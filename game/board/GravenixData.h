// The occupancy grid of the board in play, a view of the board model, and how far a block may slide.
#pragma once

#include <memory>
#include <vector>

#include "game/puzzle/Level.h"

namespace gravenix {

class Board;

class GravenixData {
 public:
  float frameW = 0;
  float frameH = 0;
  // [column][row]; 1 where a block stands, 0 where the cell is free.
  std::vector<std::vector<int>> blockState;

  static GravenixData& getInstance();
  static void resetForTests();

  // A free grid of the size of the level last read into the game record.
  void resetBlocks();
  void setBlockState(int blockType, int tx, int ty, int state);
  // Rewrites the grid from the board: the blocks on it, without the one in hand.
  void show(const Board& board);
  // Both ranges come from the puzzle's move rules over the grid's taken cells.
  int getleft(int type, int tx, int ty) const;
  int getright(int type, int tx, int ty) const;

  // A bound far above any phone board, so a corrupt size cannot exhaust memory.
  static constexpr int kMaxBoardSide = 64;

 private:
  bool inside(int x, int y) const;
  // The asked block, at index 0, on a board of the grid's taken cells that is along cells long on its axis.
  puzzle::Level around(int type, int tx, int ty, int along) const;
  static inline std::unique_ptr<GravenixData> Instance;
};

}  // namespace gravenix
