// The five difficulties of the shipped set: resource order, size and move-count band.
#pragma once

#include <array>

namespace gravenix::puzzle {

struct Difficulty {
  const char* name;
  int count;
  int minMoves;
  // Inclusive; the last difficulty is open-ended.
  int maxMoves;
};

inline constexpr int kOpenEnded = 1 << 20;

inline constexpr std::array<Difficulty, 5> kDifficulties{{
    {"easy", 250, 2, 14},
    {"medium", 50, 15, 21},
    {"advanced", 50, 22, 28},
    {"hard", 50, 29, 37},
    {"expert", 50, 38, kOpenEnded},
}};

// The most moves our level search found for a 6x6 board without walls (docs/levels.md); the set ends on it.
inline constexpr int kBoardMaximum = 51;

}  // namespace gravenix::puzzle
