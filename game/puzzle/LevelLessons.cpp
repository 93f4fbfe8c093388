// Names what a short level teaches, read from its shortest solution.
#include "game/puzzle/LevelLessons.h"

#include "game/puzzle/MoveRules.h"
#include "game/puzzle/Solver.h"

#include <map>
#include <stdexcept>

namespace gravenix::puzzle {

namespace {

// A vertical block covering a cell of the key's row ahead of the key.
bool inThePath(const Level& level, int b) {
  const Block& key = level.blocks[0];
  const Block& block = level.blocks[std::size_t(b)];
  return b != 0 && !block.horizontal() && block.x >= key.x + key.w && block.y <= key.y && block.y + block.h > key.y;
}

}  // namespace

std::vector<std::string> Lessons::names() const {
  std::vector<std::string> out;
  if (longBlocker) out.push_back("long blocker");
  if (farSide) out.push_back("far side");
  if (movesTwice) out.push_back("moves twice");
  if (chain) out.push_back("chain");
  return out;
}

Lessons LevelLessons::of(const Level& level) {
  Solution s = Solver::solve(level);
  if (!s.solvable) throw std::invalid_argument("level has no solution");
  Lessons l;
  std::map<int, int> slides;
  for (const Move& m : s.moves) ++slides[m.block];
  for (const auto& [block, count] : slides)
    if (block != 0 && count >= 2) l.movesTwice = true;
  if (!s.moves.empty() && s.moves.front().block != 0 && !inThePath(level, s.moves.front().block)) l.chain = true;

  for (int b = 1; b < int(level.blocks.size()); ++b) {
    if (!inThePath(level, b)) continue;
    const Block& block = level.blocks[std::size_t(b)];
    if (block.length() == 3 && slides.count(b)) l.longBlocker = true;
    // The short way out clears the key's row with the shorter slide, where the board allows it.
    const int row = level.blocks[0].y;
    const int up = row + 1 - block.y;
    const int down = block.y + block.h - row;
    const bool upFits = row + 1 + block.h <= level.height;
    const bool downFits = row - block.h >= 0;
    if (!upFits || !downFits || up == down) continue;
    const int shortSign = up < down ? 1 : -1;
    for (const Move& m : s.moves)
      if (m.block == b) {
        if ((m.distance > 0 ? 1 : -1) != shortSign) l.farSide = true;
        break;
      }
  }
  return l;
}

}  // namespace gravenix::puzzle
