// The next level by the levels-passed counters, kept inside the level source.
#include "game/menu/NextLevel.h"

#include <algorithm>

#include "game/progress/GameData.h"

namespace gravenix {

namespace {
int counter(const std::vector<int>& levelPass, int d) {
  // Counters are loaded unchecked: a missing or negative one means nothing is solved.
  if (d < 0 || d >= static_cast<int>(levelPass.size())) return 0;
  return std::max(0, levelPass[static_cast<size_t>(d)]);
}
}  // namespace

int continueLevelOf(const std::vector<int>& levelPass, int d) {
  if (!GameData::isValidDifficulty(d)) return 0;
  return std::min(counter(levelPass, d), GameData::totalLevel[static_cast<size_t>(d)] - 1);
}

LevelChoice startLevel(const std::vector<int>& levelPass) {
  for (int d = 0; d < GameData::difficultyCount(); ++d)
    if (counter(levelPass, d) < GameData::totalLevel[static_cast<size_t>(d)]) return {d, counter(levelPass, d)};
  const int last = GameData::difficultyCount() - 1;
  return {last, GameData::totalLevel[static_cast<size_t>(last)] - 1};
}

}  // namespace gravenix
