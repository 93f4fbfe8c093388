// The player's figures for the statistics card, all read from the store so a relaunch loses none.
#pragma once

#include <array>
#include <string>

namespace gravenix {

struct Figures {
  std::array<int, 5> solved{};
  std::array<int, 5> stars{};
  // Wins at par: the solver's fewest moves, so three stars.
  int perfect = 0;
  int hintsUsed = 0;
  int movesMade = 0;
  int longestStreak = 0;
  int secondsPlayed = 0;
};

class Statistics {
 public:
  static constexpr const char* kHintsKey = "statHints";
  static constexpr const char* kMovesKey = "statMoves";
  static constexpr const char* kSecondsKey = "statSeconds";

  static Figures read();
  // Counters only grow; a negative or corrupt stored value restarts from zero instead of going below it.
  static void add(const char* key, int amount);
  // "2 h 05 min", "12 min", "40 s", in the player's language.
  static std::string playTime(int seconds);
};

}  // namespace gravenix
