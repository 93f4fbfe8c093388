// Day numbers from civil dates and back (proleptic Gregorian), and today's from the local clock.
#include "engine/platform/Calendar.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/core/Log.h"

namespace gx {

namespace {
std::optional<int> forced;

// Howard Hinnant's days-from-civil: exact for every date the game will ever see.
int fromCivil(int y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int>(doe) - 719468;
}

void toCivil(int z, int& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int>(yoe) + era * 400 + (m <= 2);
}
}  // namespace

std::optional<int> Calendar::parse(std::string_view s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  int y = 0, m = 0, d = 0;
  auto num = [&](std::size_t at, std::size_t n, int& out) {
    auto r = std::from_chars(s.data() + at, s.data() + at + n, out);
    return r.ec == std::errc() && r.ptr == s.data() + at + n;
  };
  if (!num(0, 4, y) || !num(5, 2, m) || !num(8, 2, d) || m < 1 || m > 12 || d < 1) return std::nullopt;
  const int day = fromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
  // 31 February and the like come back as another date: refuse them.
  if (format(day) != s) return std::nullopt;
  return day;
}

std::string Calendar::format(int day) {
  int y = 0;
  unsigned m = 0, d = 0;
  toCivil(day, y, m, d);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", y, m, d);
  return buf;
}

int Calendar::weekday(int day) { return ((day % 7) + 7 + 3) % 7; }

int Calendar::dayOfMonth(int day) {
  int y = 0;
  unsigned m = 0, d = 0;
  toCivil(day, y, m, d);
  return static_cast<int>(d);
}

void Calendar::setToday(std::optional<int> day) { forced = day; }

int Calendar::today() {
  if (forced) return *forced;
  if (const char* env = std::getenv("GRAVENIX_TODAY"); env && *env) {
    if (auto d = parse(env)) return *d;
    Log::warning(std::string("Calendar: GRAVENIX_TODAY=") + env + " is not a YYYY-MM-DD date; the clock is used");
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return fromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday));
}

}  // namespace gx
