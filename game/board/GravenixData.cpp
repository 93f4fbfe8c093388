// Grid writes and the sliding-range queries, with cells outside the board refused instead of read.
#include "game/board/GravenixData.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/board/BlockKind.h"
#include "game/board/Board.h"
#include "game/progress/GameData.h"

namespace gravenix {

namespace {
// Holds one shared grid of taken cells and answers how far a block may slide over it.
// resetBlocks() sizes the grid from the game record and setBlockState() writes single blocks,
// while show() replaces it whole from the board model. The slide queries do not walk the grid
// themselves: around() turns it into a puzzle level and Board::rangeIn() tries the moves, so the
// grid must be filled before they are asked.
std::string cell(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
}  // namespace

GravenixData& GravenixData::getInstance() {
  if (!Instance) Instance = std::make_unique<GravenixData>();
  return *Instance;
}

// Assigns over the existing object, so references taken earlier stay valid.
void GravenixData::resetForTests() { getInstance() = GravenixData{}; }

bool GravenixData::inside(int x, int y) const {
  // The sign is tested before the casts, since a negative number would turn into a huge size_t.
  return x >= 0 && y >= 0 && static_cast<size_t>(x) < blockState.size() &&
         static_cast<size_t>(y) < blockState[static_cast<size_t>(x)].size();
}

void GravenixData::resetBlocks() {
  const GameData& gd = GameData::getInstance();
  int w = gd.blockSizex, h = gd.blockSizey;
  // Cleared before the size check, so a refused size leaves no cell that inside() accepts.
  blockState.clear();
  if (w < 0 || h < 0 || w > kMaxBoardSide || h > kMaxBoardSide) {
    gx::Log::error("Board of " + std::to_string(w) + " by " + std::to_string(h) +
                   " cells is not playable; the grid is left empty");
    return;
  }
  blockState.assign(static_cast<size_t>(w), std::vector<int>(static_cast<size_t>(h), 0));
}

void GravenixData::setBlockState(int blockType, int tx, int ty, int state) {
  BlockKind kind = kindOfDigit(blockType);
  bool h = slidesAlongX(kind), v = slidesAlongY(kind);
  for (int k = 0; k < lengthOf(kind); ++k) {
    int x = tx + (h ? k : 0);
    int y = ty + (v ? k : 0);
    if (!inside(x, y)) {
      gx::Log::error("Block of type " + std::to_string(blockType) + " at " + cell(tx, ty) + " reaches cell " +
                     cell(x, y) + " outside the grid; the rest is not written");
      // Cells written before this one keep the new state.
      return;
    }
    blockState[static_cast<size_t>(x)][static_cast<size_t>(y)] = state;
  }
}

void GravenixData::show(const Board& board) { blockState = board.occupancy(); }

puzzle::Level GravenixData::around(int type, int tx, int ty, int along) const {
  BlockKind kind = kindOfDigit(type);
  bool h = slidesAlongX(kind);
  puzzle::Level level;
  int columns = static_cast<int>(blockState.size());
  int rows = columns ? static_cast<int>(blockState[0].size()) : 0;
  level.width = h ? along : columns;
  level.height = h ? rows : along;
  // Goes in first because both callers ask rangeIn() about index 0. Its own cells should be free
  // in the grid, or they come in below as blocks on top of it.
  level.blocks.push_back({tx, ty, h ? lengthOf(kind) : 1, h ? 1 : lengthOf(kind)});
  // Taken cells stand in as one-cell blocks; the grid does not know which block holds which cell.
  for (int x = 0; x < columns; ++x)
    for (int y = 0; y < rows; ++y)
      if (blockState[static_cast<size_t>(x)][static_cast<size_t>(y)] == 1) level.blocks.push_back({x, y, 1, 1});
  return level;
}

int GravenixData::getleft(int type, int tx, int ty) const {
  BlockKind kind = kindOfDigit(type);
  if (kind == BlockKind::None) return 0;
  bool h = slidesAlongX(kind);
  int s = h ? tx : ty;
  if (s <= 0) return 0;
  int x = h ? s - 1 : tx, y = h ? ty : s - 1;
  if (!inside(x, y)) {
    // The block stays where it is rather than sliding on cells nobody knows.
    gx::Log::error("Slide query reads cell " + cell(x, y) + " outside the grid");
    return s;
  }
  // Column 0 exists here, as inside() has already found a cell.
  int along = static_cast<int>(h ? blockState.size() : blockState[0].size());
  return Board::rangeIn(around(type, tx, ty, along), 0).min;
}

int GravenixData::getright(int type, int tx, int ty) const {
  BlockKind kind = kindOfDigit(type);
  if (kind == BlockKind::None) return 0;
  bool h = slidesAlongX(kind);
  const GameData& gd = GameData::getInstance();
  int L = lengthOf(kind);
  int D = h ? gd.blockSizex : gd.blockSizey;
  int s = h ? tx : ty;
  if (s > D - L) return 0;
  // Already at the last anchor: with D 6 and L 2 that is 4, covering cells 4 and 5.
  if (s == D - L) return s;
  int x = h ? D - 1 : tx, y = h ? ty : D - 1;
  if (!inside(x, y)) {
    gx::Log::error("Slide query reads cell " + cell(x, y) + " outside the grid");
    return s;
  }
  // With D 6, a block of length 2 at 1 and cell 5 taken in its line, the answer is 3, where it
  // covers 3 and 4.
  return std::max(s, Board::rangeIn(around(type, tx, ty, D), 0).max);
}

}  // namespace gravenix
