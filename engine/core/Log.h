// Debug log for the engine: echoes to stderr and keeps recent lines for tests to inspect.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gx {

struct LogLine {
  enum class Level { Info, Warning, Error };
  Level level;
  std::string text;

  bool operator==(const LogLine&) const = default;
};

class Log {
 public:
  using Level = LogLine::Level;

  static void info(std::string text);
  static void warning(std::string text);
  static void error(std::string text);
  static void write(Level level, std::string text);

  // Echo goes to stderr only, because stdout carries the JSON driver protocol.
  static void setEcho(bool on);
  static bool echo();

  // Lines recorded since the last take(), oldest first, at most maxLines of them.
  static std::vector<LogLine> lines();
  static std::vector<LogLine> take();
  static bool contains(std::string_view fragment);

  static constexpr std::size_t maxLines = 10'000;
};

}  // namespace gx
