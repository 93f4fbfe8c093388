// Daily puzzle bookkeeping: one stored key per solved date, the longest streak beside them.
#include "game/progress/DailyPuzzle.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Calendar.h"
#include "engine/store/PlayerPrefs.h"

namespace gravenix {

namespace {
std::optional<int> dayInPlay;
bool showCard = false;
}  // namespace

int DailyPuzzle::today() { return gx::Calendar::today(); }

int DailyPuzzle::indexFor(int day, int count) {
  if (count <= 0) return -1;
  const int i = (day - kEpoch) % count;
  return i < 0 ? i + count : i;
}

gx::Json DailyPuzzle::levelFor(int day) {
  auto text = gx::Resources::loadText(kResource);
  if (!text) {
    gx::Log::error(std::string("Daily set '") + kResource + "' is missing; no puzzle of the day");
    return nullptr;
  }
  std::vector<std::string> lines;
  for (std::size_t pos = 0; pos < text->text.size();) {
    std::size_t end = std::min(text->text.find('\n', pos), text->text.size());
    if (end > pos) lines.push_back(text->text.substr(pos, end - pos));
    pos = end + 1;
  }
  const int i = indexFor(day, static_cast<int>(lines.size()));
  if (i < 0) {
    gx::Log::error("Daily set is empty; no puzzle of the day");
    return nullptr;
  }
  std::string err;
  auto j = gx::parseJson(lines[static_cast<std::size_t>(i)], &err);
  if (!j || !j->is_object()) {
    gx::Log::error("Daily level " + std::to_string(i + 1) + " is not a JSON object" + (err.empty() ? "" : ": " + err));
    return nullptr;
  }
  return std::move(*j);
}

std::optional<int> DailyPuzzle::playing() { return dayInPlay; }
void DailyPuzzle::start(int day) { dayInPlay = day; }
void DailyPuzzle::stop() { dayInPlay.reset(); }

bool DailyPuzzle::takeShowCard() { return std::exchange(showCard, false); }

std::string DailyPuzzle::solvedKey(int day) { return "daily_" + std::to_string(day); }

int DailyPuzzle::solvedMoves(int day) {
  // A corrupt value reads as unsolved rather than as a win of some odd length.
  const int m = gx::PlayerPrefs::GetInt(solvedKey(day), 0);
  return m > 0 ? m : 0;
}

int DailyPuzzle::streak(int day) {
  int d = solvedMoves(day) > 0 ? day : day - 1;
  int n = 0;
  while (solvedMoves(d) > 0) ++n, --d;
  return n;
}

int DailyPuzzle::longestStreak() {
  // The stored figure covers streaks older than the calendar; the recount covers a store written before it.
  return std::max(std::max(gx::PlayerPrefs::GetInt(kLongestKey, 0), 0), streak(today()));
}

void DailyPuzzle::recordWin(int day, int moves) {
  if (moves <= 0) return;
  const int before = solvedMoves(day);
  if (before == 0 || moves < before) gx::PlayerPrefs::SetInt(solvedKey(day), moves);
  // The streak through this date: the days before it and, for a replayed past date, the days after.
  int n = 1;
  for (int d = day - 1; solvedMoves(d) > 0; --d) ++n;
  for (int d = day + 1; solvedMoves(d) > 0; ++d) ++n;
  if (n > gx::PlayerPrefs::GetInt(kLongestKey, 0)) gx::PlayerPrefs::SetInt(kLongestKey, n);
  showCard = true;
}

void DailyPuzzle::resetForTests() {
  dayInPlay.reset();
  showCard = false;
  gx::Calendar::setToday(std::nullopt);
}

}  // namespace gravenix
