// Random 6x6 positions with the key block on the set's fixed row, for the level search.
#pragma once

#include "game/puzzle/Level.h"
#include "game/puzzle/Random.h"

namespace gravenix::puzzle {

class RandomLayout {
 public:
  static constexpr int kSide = 6;
  // Row 3 from the bottom: the third row from the top, the customary exit row.
  static constexpr int kKeyRow = 3;

  // Just the key block, somewhere left of the exit cell.
  static Level keyOnly(Random& random);

  // The key plus up to `blocks` other blocks of random shape dropped on free cells.
  static Level generate(Random& random, int blocks);

  // Drops one block on free cells, uniformly over every shape and place that fits;
  // false when nothing fits.
  static bool addBlock(Level& level, Random& random);
};

}  // namespace gravenix::puzzle
