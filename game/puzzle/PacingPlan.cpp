// The optimal move count wanted at each level of each difficulty: rising waves with breathers.
#include "game/puzzle/PacingPlan.h"

#include <array>
#include <cmath>

namespace gravenix::puzzle {

namespace {

using Wave = std::array<int, 10>;

// Easy climbs a step at a time (no jump of two) and drops back twice a wave; the wave's
// top is four above its start so the climb is felt within ten levels.
constexpr Wave kEasyShape{0, 1, 1, 2, 1, 2, 3, 2, 3, 4};
// The harder difficulties have narrow bands; three above the start fills them.
constexpr Wave kShape{0, 1, 1, 2, 1, 2, 3, 2, 3, 3};

// The first thirty easy levels stay within 6 moves and touch 6 by level 20; the first
// wave is the tutorial, whose levels are chosen for what they teach.
constexpr std::array<Wave, 3> kEasyOpening{{
    {2, 3, 3, 4, 3, 4, 5, 4, 5, 6},
    {3, 4, 4, 5, 4, 5, 6, 5, 5, 6},
    {4, 5, 5, 6, 4, 5, 6, 5, 6, 6},
}};

// Expert ends on the board's maximum with its last ten at 45 or more, and only a handful of
// clusters exist above 47, so its waves are spelled out.
constexpr std::array<Wave, 5> kExpert{{
    {38, 39, 40, 39, 40, 41, 40, 41, 42, 42},
    {39, 40, 41, 40, 41, 42, 41, 42, 43, 43},
    {40, 41, 42, 41, 42, 43, 42, 43, 44, 44},
    {41, 42, 43, 42, 43, 44, 43, 44, 45, 46},
    {45, 46, 47, 46, 47, 48, 47, 49, 50, 51},
}};

void append(std::vector<int>& out, int base, const Wave& shape) {
  for (int s : shape) out.push_back(base + s);
}

}  // namespace

std::vector<int> PacingPlan::targets(int difficulty) {
  std::vector<int> t;
  switch (difficulty) {
    case 0: {
      for (const Wave& w : kEasyOpening) append(t, 0, w);
      append(t, 4, kEasyShape);
      append(t, 4, kEasyShape);
      // From level 51 the wave's start climbs evenly from 5 to 10, so easy's last wave tops out at 14.
      for (int k = 0; k < 20; ++k) append(t, 5 + int(std::lround(5.0 * k / 19)), kEasyShape);
      break;
    }
    case 1:
      for (int base : {15, 16, 16, 17, 18}) append(t, base, kShape);
      break;
    case 2:
      for (int base : {22, 23, 23, 24, 25}) append(t, base, kShape);
      break;
    case 3:
      for (int base : {29, 30, 31, 32, 34}) append(t, base, kShape);
      break;
    case 4:
      for (const Wave& w : kExpert) append(t, 0, w);
      break;
    default:
      break;
  }
  return t;
}

}  // namespace gravenix::puzzle
