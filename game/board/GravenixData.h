// The occupancy grid of the board in play and how far a block may slide along its axis.
#pragma once

#include <memory>
#include <vector>

namespace gravenix {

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
  int getleft(int type, int tx, int ty) const;
  int getright(int type, int tx, int ty) const;

  // A bound far above any phone board, so a corrupt size cannot exhaust memory.
  static constexpr int kMaxBoardSide = 64;

 private:
  bool inside(int x, int y) const;
  static inline std::unique_ptr<GravenixData> Instance;
};

}  // namespace gravenix
