// The puzzle of the day: which level a date plays, the days solved, and the streak they make.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Json.h"

namespace gravenix {

class DailyPuzzle {
 public:
  static constexpr const char* kResource = "gravenix/daily";
  // 2024-01-01, a Monday: day 0 of the set, so every player meets the same level on the same date.
  static constexpr int kEpoch = 19723;
  // How far back the calendar and the longest-streak recount look.
  static constexpr int kCalendarDays = 28;

  static int today();
  // The line of the set a date plays; wraps after the last line, so every date has one.
  static int indexFor(int day, int count);
  // The level of that date read from the shipped set; null (logged) when the set is missing or broken.
  static gx::Json levelFor(int day);

  // The date being played on the board, set when the player starts it from the menu.
  static std::optional<int> playing();
  static void start(int day);
  static void stop();
  // Set by a win of the day, read once by the main menu: it opens the daily card to show the streak.
  static bool takeShowCard();

  // Fewest moves the date was solved in; 0 when not solved.
  static int solvedMoves(int day);
  // Keeps a win of the date (the fewest moves) and the longest streak it makes.
  static void recordWin(int day, int moves);
  // Days solved in a row up to today; today not yet solved does not break a streak that reaches yesterday.
  static int streak(int day);
  static int longestStreak();

  static std::string solvedKey(int day);  // "daily_<day>"
  static constexpr const char* kLongestKey = "dailyLongest";

  static void resetForTests();
};

}  // namespace gravenix
