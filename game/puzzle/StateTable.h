// Open-addressing map from packed states to dense indices, the hot structure of every search.
#pragma once

#include "game/puzzle/WideState.h"

#include <cstdint>
#include <vector>

namespace gravenix::puzzle {

template <class State>
class StateTable {
 public:
  static constexpr std::uint32_t kAbsent = 0xffffffffu;

  explicit StateTable(std::size_t expected = 1024) {
    std::size_t cap = 64;
    while (cap < expected * 2) cap *= 2;
    rehash(cap);
  }

  // Index of s, inserting it with index size() when new; `inserted` tells which happened.
  std::uint32_t insert(State s, bool& inserted) {
    if ((size_ + 1) * 2 > keys_.size()) rehash(keys_.size() * 2);
    std::size_t i = slot(s);
    while (keys_[i] != kEmpty) {
      if (keys_[i] == s) {
        inserted = false;
        return values_[i];
      }
      i = (i + 1) & mask_;
    }
    keys_[i] = s;
    values_[i] = std::uint32_t(size_);
    inserted = true;
    return std::uint32_t(size_++);
  }

  std::uint32_t find(State s) const {
    std::size_t i = slot(s);
    while (keys_[i] != kEmpty) {
      if (keys_[i] == s) return values_[i];
      i = (i + 1) & mask_;
    }
    return kAbsent;
  }

  std::size_t size() const { return size_; }
  // Bytes held now, and at the peak of the next growth (old and new arrays side by side).
  std::size_t bytes() const { return keys_.size() * (sizeof(State) + sizeof(std::uint32_t)); }
  std::size_t bytesAfterGrowth() const { return (size_ + 1) * 2 > keys_.size() ? bytes() * 3 : bytes(); }

 private:
  // Every slot holds 7 in the low field, which no board of side 8 or less can reach.
  static constexpr State kEmpty = ~State(0);

  static std::uint64_t fold(std::uint64_t s) { return s; }
  static std::uint64_t fold(WideState s) { return std::uint64_t(s) ^ (std::uint64_t(s >> 64) * 0xff51afd7ed558ccdull); }

  std::size_t slot(State s) const { return std::size_t((fold(s) * 0x9E3779B97F4A7C15ull) >> shift_); }

  void rehash(std::size_t cap) {
    std::vector<State> oldKeys = std::move(keys_);
    std::vector<std::uint32_t> oldValues = std::move(values_);
    keys_.assign(cap, kEmpty);
    values_.assign(cap, 0);
    mask_ = cap - 1;
    shift_ = 64;
    for (std::size_t c = cap; c > 1; c >>= 1) --shift_;
    for (std::size_t k = 0; k < oldKeys.size(); ++k) {
      if (oldKeys[k] == kEmpty) continue;
      std::size_t i = slot(oldKeys[k]);
      while (keys_[i] != kEmpty) i = (i + 1) & mask_;
      keys_[i] = oldKeys[k];
      values_[i] = oldValues[k];
    }
  }

  std::vector<State> keys_;
  std::vector<std::uint32_t> values_;
  std::size_t size_ = 0;
  std::size_t mask_ = 0;
  int shift_ = 64;
};

}  // namespace gravenix::puzzle
