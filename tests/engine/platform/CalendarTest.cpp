// Day numbers from dates and back, week days, and the date that stands in for the clock.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Calendar.h"

using gx::Calendar;

TEST(CalendarTest, DatesAndDayNumbersAgree) {
  struct Case {
    const char* date;
    int day;
    int weekday;  // 0 Monday
  };
  const Case cases[] = {
      {"1970-01-01", 0, 3},      {"2024-01-01", 19723, 0}, {"2024-02-29", 19782, 3},
      {"2024-03-01", 19783, 4},  {"2000-02-29", 11016, 1}, {"2099-12-31", 47481, 3},
      {"1969-12-31", -1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(Calendar::parse(c.date), c.day);
    EXPECT_EQ(Calendar::format(c.day), c.date);
    EXPECT_EQ(Calendar::weekday(c.day), c.weekday);
  }
  // Every day of four years round-trips, leap days included.
  for (int d = 19000; d < 19000 + 4 * 366; ++d) ASSERT_EQ(Calendar::parse(Calendar::format(d)), d);
}

TEST(CalendarTest, NotADateIsRefused) {
  for (const char* bad : {"", "2024-1-01", "2024-02-30", "2023-02-29", "2024-13-01", "2024-00-10", "2024/01/01",
                          "20240101", "2024-01-01x", "abcd-ef-gh", "2024-01-+1"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Calendar::parse(bad), std::nullopt);
  }
}

TEST(CalendarTest, AForcedDateOrTheEnvironmentStandsInForTheClock) {
  Calendar::setToday(std::nullopt);
  const int clock = Calendar::today();
  EXPECT_GT(clock, 19723);  // after 2024-01-01
  ::setenv("GRAVENIX_TODAY", "2025-06-15", 1);
  EXPECT_EQ(Calendar::today(), *Calendar::parse("2025-06-15"));
  ::setenv("GRAVENIX_TODAY", "someday", 1);
  EXPECT_EQ(Calendar::today(), clock);  // logged and ignored
  Calendar::setToday(100);
  EXPECT_EQ(Calendar::today(), 100);
  Calendar::setToday(std::nullopt);
  ::unsetenv("GRAVENIX_TODAY");
}
