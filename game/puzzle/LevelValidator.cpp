// Checks a Level against the rules every shipped level must satisfy, naming each broken rule.
#include "game/puzzle/LevelValidator.h"

#include <set>
#include <utility>

namespace gravenix::puzzle {

namespace {

// Turns a level into a list of readable problems. A bad board size or an empty block list returns
// at once, since the later steps size a grid by the board and read block 0. Each block is then
// judged alone for shape and place, blocks on the board are painted into the grid to find
// overlaps, and the exit is compared with the key block.
std::string cell(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

// The x and y tests come first, so each subtraction leaves a positive number. At width 6 a 2-wide
// block passes at x 4 (2 <= 2) and fails at x 5 (2 > 1).
bool inside(const Level& level, const Block& b) {
  // Written without x + w so that clamped huge values cannot overflow.
  return b.w > 0 && b.h > 0 && b.x >= 0 && b.y >= 0 && b.x < level.width && b.y < level.height &&
         b.w <= level.width - b.x && b.h <= level.height - b.y;
}

}  // namespace

bool LevelValidator::allowedShape(const Block& b) {
  return (b.w == 2 && b.h == 1) || (b.w == 1 && b.h == 2) || (b.w == 3 && b.h == 1) || (b.w == 1 && b.h == 3);
}

std::vector<std::string> LevelValidator::validate(const Level& level) {
  std::vector<std::string> problems;
  if (level.width <= 0 || level.height <= 0) {
    problems.push_back("board must be at least 1x1, not " + std::to_string(level.width) + "x" +
                       std::to_string(level.height));
    return problems;
  }
  // Caps the owner grid below at 64 * 64 = 4096 cells.
  if (level.width > kMaxSide || level.height > kMaxSide) {
    problems.push_back("board must be at most " + std::to_string(kMaxSide) + "x" + std::to_string(kMaxSide) + ", not " +
                       std::to_string(level.width) + "x" + std::to_string(level.height));
    return problems;
  }
  if (level.blocks.empty()) {
    problems.push_back("the level has no blocks; block 0 must be the key block");
    return problems;
  }

  for (std::size_t i = 0; i < level.blocks.size(); ++i) {
    const Block& b = level.blocks[i];
    if (i == 0) {
      if (b.w != 2 || b.h != 1) problems.push_back("block 0 (the key block) must be 2x1");
    } else if (!allowedShape(b)) {
      problems.push_back("block " + std::to_string(i) + " has shape " + std::to_string(b.w) + "x" +
                         std::to_string(b.h) + ", not one of 2x1, 1x2, 3x1, 1x3");
    }
    if (!inside(level, b)) problems.push_back("block " + std::to_string(i) + " is outside the board");
  }

  // Overlaps are only meaningful on the board; outside blocks were already reported.
  std::vector<int> owner(std::size_t(level.width) * std::size_t(level.height), -1);
  // One message per pair: two 3x1 blocks on the same three cells are reported once. A cell keeps
  // its first owner, so the lower index leads.
  std::set<std::pair<int, int>> reported;
  for (std::size_t i = 0; i < level.blocks.size(); ++i) {
    const Block& b = level.blocks[i];
    if (!inside(level, b)) continue;
    for (int y = b.y; y < b.y + b.h; ++y) {
      for (int x = b.x; x < b.x + b.w; ++x) {
        int& o = owner[std::size_t(y) * std::size_t(level.width) + std::size_t(x)];
        if (o < 0) {
          o = int(i);
        } else if (reported.insert({o, int(i)}).second) {
          problems.push_back("blocks " + std::to_string(o) + " and " + std::to_string(i) + " share cell " + cell(x, y));
        }
      }
    }
  }

  const Block& key = level.blocks[0];
  // The exit lies one column past the board: width 6 and a key on row 3 need (6,3).
  if (level.exitX != level.width || level.exitY != key.y) {
    problems.push_back("exit must be at " + cell(level.width, key.y) + ", the board width and the key block's row");
  }
  return problems;
}

}  // namespace gravenix::puzzle
