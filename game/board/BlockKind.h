// What a block of the board is: the key or one of the four other shapes, numbered as the block templates are.
#pragma once

#include <cstddef>

#include "game/puzzle/Block.h"

namespace gravenix {

// The values are the digits of the block templates ("gravenix/sprite/blocks1".."5") and block names.
enum class BlockKind { None = 0, Key = 1, Pair = 2, Post = 3, Bar = 4, Pole = 5 };

// The kind of the block at index in a level's block list; a shape of no kind is drawn as a pair.
inline BlockKind kindOf(const puzzle::Block& b, std::size_t index) {
  if (b.w == 2 && b.h == 1) return index == 0 ? BlockKind::Key : BlockKind::Pair;
  if (b.w == 1 && b.h == 2) return BlockKind::Post;
  if (b.w == 3 && b.h == 1) return BlockKind::Bar;
  if (b.w == 1 && b.h == 3) return BlockKind::Pole;
  return BlockKind::Pair;
}

inline int digitOf(BlockKind k) { return static_cast<int>(k); }
inline bool slidesAlongX(BlockKind k) { return k == BlockKind::Key || k == BlockKind::Pair || k == BlockKind::Bar; }
inline bool slidesAlongY(BlockKind k) { return k == BlockKind::Post || k == BlockKind::Pole; }
// Cells along the block's axis; 1 for None, which covers its anchor cell only.
inline int lengthOf(BlockKind k) {
  if (k == BlockKind::Bar || k == BlockKind::Pole) return 3;
  return k == BlockKind::None ? 1 : 2;
}
inline BlockKind kindOfDigit(int type) {
  return type >= 1 && type <= 5 ? static_cast<BlockKind>(type) : BlockKind::None;
}

}  // namespace gravenix
