// Random 6x6 positions with the key block on the set's fixed row, for the level search.
#include "game/puzzle/RandomLayout.h"

#include <array>
#include <cstdint>

namespace gravenix::puzzle {

namespace {

std::uint64_t cells(const Block& b) {
  std::uint64_t m = 0;
  for (int y = b.y; y < b.y + b.h; ++y)
    for (int x = b.x; x < b.x + b.w; ++x) m |= std::uint64_t(1) << (y * RandomLayout::kSide + x);
  return m;
}

}  // namespace

Level RandomLayout::keyOnly(Random& random) {
  Level level;
  level.width = kSide;
  level.height = kSide;
  level.exitX = kSide;
  level.exitY = kKeyRow;
  level.blocks.push_back({random.below(kSide - 2), kKeyRow, 2, 1});
  return level;
}

bool RandomLayout::addBlock(Level& level, Random& random) {
  static constexpr std::array<Block, 4> shapes{{{0, 0, 2, 1}, {0, 0, 1, 2}, {0, 0, 3, 1}, {0, 0, 1, 3}}};
  std::uint64_t occupied = 0;
  for (const Block& b : level.blocks) occupied |= cells(b);
  // Dense boards leave few places; choosing among all that fit never wastes a try.
  std::array<Block, 4 * kSide * kSide> fits;
  std::size_t count = 0;
  for (Block b : shapes) {
    for (b.y = 0; b.y + b.h <= kSide; ++b.y) {
      for (b.x = 0; b.x + b.w <= kSide; ++b.x) {
        // A horizontal block right of the key on its row would wall the exit off for good.
        if (b.horizontal() && b.y == kKeyRow && b.x > level.blocks[0].x) continue;
        if (!(cells(b) & occupied)) fits[count++] = b;
      }
    }
  }
  if (count == 0) return false;
  level.blocks.push_back(fits[std::size_t(random.below(int(count)))]);
  return true;
}

Level RandomLayout::generate(Random& random, int blocks) {
  Level level = keyOnly(random);
  for (int i = 0; i < blocks; ++i) addBlock(level, random);
  return level;
}

}  // namespace gravenix::puzzle
