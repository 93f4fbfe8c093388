// The player's calendar date as a day number, from the device clock or a date set for tests and scripts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gx {

class Calendar {
 public:
  // Days since 1970-01-01 in the device's local time zone, so the day turns at the player's midnight.
  // GRAVENIX_TODAY=YYYY-MM-DD in the environment, or setToday, stands in for the clock.
  static int today();
  static void setToday(std::optional<int> day);
  // nullopt for anything that is not a real date written as YYYY-MM-DD.
  static std::optional<int> parse(std::string_view date);
  static std::string format(int day);
  // 0 Monday ... 6 Sunday.
  static int weekday(int day);
  static int dayOfMonth(int day);
};

}  // namespace gx
