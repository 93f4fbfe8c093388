// The fixed geometry of one layout, with block positions packed 3 bits per block into a State.
#pragma once

#include "game/puzzle/Level.h"
#include "game/puzzle/WideState.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace gravenix::puzzle {

// Each block keeps its row (horizontal) or column (vertical) forever, so one free
// coordinate per block, at most 6 on an 8-wide board, describes the whole position.
template <class State>
class PackedBoard {
 public:
  static constexpr int kBits = 3;
  static constexpr int kMaxBlocks = int(sizeof(State) * 8 / kBits);
  static constexpr int kMaxSide = 8;

  // The level must be valid; its block positions become the layout's starting state.
  explicit PackedBoard(const Level& level) : layout_(level) {
    if (level.width > kMaxSide || level.height > kMaxSide)
      throw std::invalid_argument("boards larger than 8x8 are not supported");
    if (int(level.blocks.size()) > kMaxBlocks) throw std::invalid_argument("too many blocks for this state width");
    n_ = int(level.blocks.size());
    width_ = level.width;
    goal_ = level.exitX - 2;
    for (int i = 0; i < n_; ++i) {
      const Block& b = level.blocks[std::size_t(i)];
      bool h = b.horizontal();
      length_[i] = std::uint8_t(b.length());
      maxPos_[i] = std::uint8_t((h ? level.width : level.height) - b.length());
      base_[i] = std::uint8_t(h ? b.y * width_ : b.x);
      step_[i] = std::uint8_t(h ? 1 : width_);
      for (int p = 0; p <= maxPos_[i]; ++p) {
        std::uint64_t m = 0;
        for (int k = 0; k < length_[i]; ++k) m |= bit(base_[i] + (p + k) * step_[i]);
        mask_[i][p] = m;
      }
    }
  }

  int blockCount() const { return n_; }

  State pack(const Level& level) const {
    State s = 0;
    for (int i = 0; i < n_; ++i) {
      const Block& b = level.blocks[std::size_t(i)];
      s |= State(b.horizontal() ? b.x : b.y) << (kBits * i);
    }
    return s;
  }

  Level unpack(State s) const {
    Level level = layout_;
    for (int i = 0; i < n_; ++i) {
      Block& b = level.blocks[std::size_t(i)];
      (b.horizontal() ? b.x : b.y) = position(s, i);
    }
    return level;
  }

  static int position(State s, int i) { return int((s >> (kBits * i)) & 7u); }
  bool solved(State s) const { return position(s, 0) == goal_; }

  // Calls f(next, block, distance) for every single slide of any length from s.
  template <class F>
  void forEachSlide(State s, F&& f) const {
    std::array<std::uint8_t, kMaxBlocks> pos;
    std::uint64_t occ = 0;
    for (int i = 0; i < n_; ++i) {
      pos[i] = std::uint8_t(position(s, i));
      occ |= mask_[i][pos[i]];
    }
    for (int i = 0; i < n_; ++i) {
      const int p = pos[i];
      const int shift = kBits * i;
      for (int q = p - 1; q >= 0 && !(occ & bit(base_[i] + q * step_[i])); --q)
        f(s - (State(p - q) << shift), i, q - p);
      for (int q = p + 1; q <= maxPos_[i] && !(occ & bit(base_[i] + (q + length_[i] - 1) * step_[i])); ++q)
        f(s + (State(q - p) << shift), i, q - p);
    }
  }

 private:
  static std::uint64_t bit(int cell) { return std::uint64_t(1) << cell; }

  Level layout_;
  int n_ = 0;
  int width_ = 0;
  int goal_ = 0;
  std::array<std::uint8_t, kMaxBlocks> length_{};
  std::array<std::uint8_t, kMaxBlocks> maxPos_{};
  std::array<std::uint8_t, kMaxBlocks> base_{};
  std::array<std::uint8_t, kMaxBlocks> step_{};
  std::array<std::array<std::uint64_t, kMaxSide>, kMaxBlocks> mask_{};
};

}  // namespace gravenix::puzzle
