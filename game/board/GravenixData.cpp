// Grid writes and the sliding-range queries, with cells outside the board refused instead of read.
#include "game/board/GravenixData.h"

#include <string>

#include "engine/core/Log.h"
#include "game/progress/GameData.h"

namespace gravenix {

namespace {
bool horizontal(int type) { return type == 1 || type == 2 || type == 4; }
bool vertical(int type) { return type == 3 || type == 5; }
int lengthOf(int type) { return type == 4 || type == 5 ? 3 : 2; }

std::string cell(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
}  // namespace

GravenixData& GravenixData::getInstance() {
  if (!Instance) Instance = std::make_unique<GravenixData>();
  return *Instance;
}

void GravenixData::resetForTests() { getInstance() = GravenixData{}; }

bool GravenixData::inside(int x, int y) const {
  return x >= 0 && y >= 0 && static_cast<size_t>(x) < blockState.size() &&
         static_cast<size_t>(y) < blockState[static_cast<size_t>(x)].size();
}

void GravenixData::resetBlocks() {
  const GameData& gd = GameData::getInstance();
  int w = gd.blockSizex, h = gd.blockSizey;
  blockState.clear();
  if (w < 0 || h < 0 || w > kMaxBoardSide || h > kMaxBoardSide) {
    gx::Log::error("Board of " + std::to_string(w) + " by " + std::to_string(h) +
                   " cells is not playable; the grid is left empty");
    return;
  }
  blockState.assign(static_cast<size_t>(w), std::vector<int>(static_cast<size_t>(h), 0));
}

void GravenixData::setBlockState(int blockType, int tx, int ty, int state) {
  int cells = horizontal(blockType) || vertical(blockType) ? lengthOf(blockType) : 1;
  for (int k = 0; k < cells; ++k) {
    int x = tx + (horizontal(blockType) ? k : 0);
    int y = ty + (vertical(blockType) ? k : 0);
    if (!inside(x, y)) {
      gx::Log::error("Block of type " + std::to_string(blockType) + " at " + cell(tx, ty) +
                     " reaches cell " + cell(x, y) + " outside the grid; the rest is not written");
      return;
    }
    blockState[static_cast<size_t>(x)][static_cast<size_t>(y)] = state;
  }
}

int GravenixData::getleft(int type, int tx, int ty) const {
  if (!horizontal(type) && !vertical(type)) return 0;
  bool h = horizontal(type);
  int s = h ? tx : ty;
  if (s < 0) return 0;
  for (int c = s - 1; c >= 0; --c) {
    int x = h ? c : tx, y = h ? ty : c;
    if (!inside(x, y)) {
      // The block stays where it is rather than sliding on cells nobody knows.
      gx::Log::error("Slide query reads cell " + cell(x, y) + " outside the grid");
      return s;
    }
    if (blockState[static_cast<size_t>(x)][static_cast<size_t>(y)] == 1) return c + 1;
  }
  return 0;
}

int GravenixData::getright(int type, int tx, int ty) const {
  if (!horizontal(type) && !vertical(type)) return 0;
  bool h = horizontal(type);
  const GameData& gd = GameData::getInstance();
  int L = lengthOf(type);
  int D = h ? gd.blockSizex : gd.blockSizey;
  int s = h ? tx : ty;
  if (s > D - L) return 0;
  for (int i = s;; ++i) {
    if (i >= D - L) return i;
    int x = h ? i + L : tx, y = h ? ty : i + L;
    if (!inside(x, y)) {
      gx::Log::error("Slide query reads cell " + cell(x, y) + " outside the grid");
      return s;
    }
    if (blockState[static_cast<size_t>(x)][static_cast<size_t>(y)] == 1) return i;
  }
}

}  // namespace gravenix
