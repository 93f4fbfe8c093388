// Recording and stderr echo behind gx::Log.
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>
#include <utility>

namespace gx {
namespace {

// The mutex guards lines. The echo flag is atomic so that it can be read and switched without
// taking the lock.
struct LogState {
  std::mutex mutex;
  std::deque<LogLine> lines;
  std::atomic<bool> echo{true};
};

// Function-local so that logging from other static initialisers is safe.
LogState& state() {
  static LogState s;
  return s;
}

char tag(Log::Level level) {
  switch (level) {
    case Log::Level::Info:
      return 'I';
    case Log::Level::Warning:
      return 'W';
    case Log::Level::Error:
      return 'E';
  }
  // Reached for a value outside the enum, and keeps each path returning something.
  return '?';
}

}  // namespace

void Log::info(std::string text) { write(Level::Info, std::move(text)); }
void Log::warning(std::string text) { write(Level::Warning, std::move(text)); }
void Log::error(std::string text) { write(Level::Error, std::move(text)); }

void Log::write(Level level, std::string text) {
  LogState& s = state();
  // Held through both the echo and the recording, so stderr shows lines in the order they are
  // stored.
  std::lock_guard lock(s.mutex);
  if (s.echo.load(std::memory_order_relaxed)) {
    // One fprintf per line so lines from several threads do not interleave mid-line.
    std::fprintf(stderr, "[%c] %s\n", tag(level), text.c_str());
  }
  // Drops the oldest line before adding, so the deque stays at maxLines or below.
  if (s.lines.size() >= maxLines) s.lines.pop_front();
  s.lines.push_back(LogLine{level, std::move(text)});
}

void Log::setEcho(bool on) { state().echo.store(on, std::memory_order_relaxed); }
bool Log::echo() { return state().echo.load(std::memory_order_relaxed); }

std::vector<LogLine> Log::lines() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  return {s.lines.begin(), s.lines.end()};
}

std::vector<LogLine> Log::take() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  std::vector<LogLine> out(std::make_move_iterator(s.lines.begin()), std::make_move_iterator(s.lines.end()));
  // Moving out left emptied strings behind in the deque, so they must be cleared under the same
  // lock.
  s.lines.clear();
  return out;
}

bool Log::contains(std::string_view fragment) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  for (const LogLine& line : s.lines) {
    // Searches line by line, so a fragment spanning two lines is not found.
    if (line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace gx
