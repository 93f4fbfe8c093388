// Counting the statistics out of the solved flags, the best results and the play counters.
#include "game/progress/Statistics.h"

#include <algorithm>
#include <climits>

#include "engine/localize/Localize.h"
#include "engine/store/PlayerPrefs.h"
#include "game/progress/BestResult.h"
#include "game/progress/DailyPuzzle.h"
#include "game/progress/GameData.h"

namespace gravenix {

namespace {
int counter(const char* key) { return std::max(gx::PlayerPrefs::GetInt(key, 0), 0); }
}  // namespace

Figures Statistics::read() {
  Figures f;
  for (int d = 0; d < GameData::difficultyCount(); ++d)
    for (int i = 0; i < GameData::totalLevel[static_cast<std::size_t>(d)]; ++i) {
      // The solved flag decides, as in the chooser; stars only count for a level that is solved.
      if (gx::PlayerPrefs::GetInt("gravenix_" + std::to_string(d) + "_" + std::to_string(i), 0) != 1) continue;
      ++f.solved[static_cast<std::size_t>(d)];
      const int s = BestResult::stars(d, i);
      f.stars[static_cast<std::size_t>(d)] += s;
      f.perfect += s == 3;
    }
  f.hintsUsed = counter(kHintsKey);
  f.movesMade = counter(kMovesKey);
  f.secondsPlayed = counter(kSecondsKey);
  f.longestStreak = DailyPuzzle::longestStreak();
  return f;
}

void Statistics::add(const char* key, int amount) {
  if (amount <= 0) return;
  const int now = counter(key);
  gx::PlayerPrefs::SetInt(key, now > INT_MAX - amount ? INT_MAX : now + amount);
}

std::string Statistics::playTime(int seconds) {
  seconds = std::max(seconds, 0);
  const int h = seconds / 3600, m = seconds / 60 % 60;
  if (h > 0) return gx::Localize::format("TimeHours", {std::to_string(h), (m < 10 ? "0" : "") + std::to_string(m)});
  if (m > 0) return gx::Localize::format("TimeMinutes", {std::to_string(m)});
  return gx::Localize::format("TimeSeconds", {std::to_string(seconds)});
}

}  // namespace gravenix
