// What the win panel says of a win: which of its three stars are earned, and the line of moves, par and best.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace gravenix {

class StarsText {
 public:
  // Star i (0 to 2) of a win that earned stars: an unearned one stays in its place, greyed, so the
  // player sees how many there were to get.
  static gx::Color tint(int star, int stars);
  // "Moves: 12 · Par: 9 · Best: 10" in the chosen language for a win of the current level: par only
  // when it is known, the best only when one is stored and the win was no test play.
  static std::string line(int moves, int par);
  // The note under it: that a hint was used, or what three stars ask for when fewer were earned;
  // empty after three stars.
  static std::string note(int stars, int par, bool hinted);
};

}  // namespace gravenix
