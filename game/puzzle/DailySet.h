// The puzzles of the day: how many, their move band, and where they live beside the level set.
#pragma once

#include <string>

namespace gravenix::puzzle {

struct DailySet {
  // A year of days; the calendar wraps after it, so the set never runs out.
  static constexpr int kCount = 364;
  // Medium to hard: longer than a warm-up, shorter than the expert walls.
  static constexpr int kMinMoves = 20;
  static constexpr int kMaxMoves = 35;
  // The engine resource "gravenix/daily" lives at <dir>/daily.txt.
  static std::string path(const std::string& dir) { return dir + "/daily.txt"; }
};

}  // namespace gravenix::puzzle
