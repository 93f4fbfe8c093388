// Whether a slide is allowed on a level, and the level after making it.
#include "game/puzzle/MoveRules.h"

#include <stdexcept>

namespace gravenix::puzzle {

namespace {

bool covers(const Block& b, int x, int y) { return x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h; }

}  // namespace

bool MoveRules::legal(const Level& level, const Move& move) {
  if (move.block < 0 || move.block >= int(level.blocks.size()) || move.distance == 0) return false;
  const Block& b = level.blocks[std::size_t(move.block)];
  const int dx = b.horizontal() ? (move.distance > 0 ? 1 : -1) : 0;
  const int dy = b.horizontal() ? 0 : (move.distance > 0 ? 1 : -1);
  const int steps = move.distance > 0 ? move.distance : -move.distance;
  // Each step uncovers a new leading cell; every one passed over must be on the board and free.
  for (int s = 1; s <= steps; ++s) {
    int x = dx > 0 ? b.x + b.w - 1 + s : dx < 0 ? b.x - s : b.x;
    int y = dy > 0 ? b.y + b.h - 1 + s : dy < 0 ? b.y - s : b.y;
    if (x < 0 || y < 0 || x >= level.width || y >= level.height) return false;
    for (std::size_t i = 0; i < level.blocks.size(); ++i)
      if (int(i) != move.block && covers(level.blocks[i], x, y)) return false;
  }
  return true;
}

Level MoveRules::apply(const Level& level, const Move& move) {
  if (!legal(level, move)) throw std::invalid_argument("illegal move");
  Level out = level;
  Block& b = out.blocks[std::size_t(move.block)];
  (b.horizontal() ? b.x : b.y) += move.distance;
  return out;
}

}  // namespace gravenix::puzzle
