// Forgetting the progress keys one by one, so the settings kept in the same store survive a fresh start.
#include "game/progress/ProgressReset.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/progress/BestResult.h"
#include "game/progress/DailyPuzzle.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "game/progress/GameRules.h"
#include "game/progress/SavedPlay.h"
#include "game/progress/Statistics.h"

namespace gravenix {

void ProgressReset::clear() {
  using gx::PlayerPrefs;
  GameData& gd = GameData::getInstance();
  for (int d = 0; d < GameData::difficultyCount(); ++d) {
    for (int i = 0; i < GameData::totalLevel[d]; ++i) {
      PlayerPrefs::DeleteKey(GameManager::levelKey(d, i));
      PlayerPrefs::DeleteKey(BestResult::movesKey(d, i));
      PlayerPrefs::DeleteKey(BestResult::starsKey(d, i));
      PlayerPrefs::DeleteKey(SavedPlay::key(d, i));
    }
    PlayerPrefs::DeleteKey(GameManager::levelPassedKey(d));
  }
  PlayerPrefs::DeleteKey(GameManager::kTipRemain);
  // The puzzles of the day since the set began (and a day ahead, for a clock that ran fast), their streak,
  // and the statistics card's counters.
  for (int day = DailyPuzzle::kEpoch; day <= DailyPuzzle::today() + 1; ++day)
    PlayerPrefs::DeleteKey(DailyPuzzle::solvedKey(day));
  PlayerPrefs::DeleteKey(DailyPuzzle::kLongestKey);
  for (const char* key : {Statistics::kHintsKey, Statistics::kMovesKey, Statistics::kSecondsKey})
    PlayerPrefs::DeleteKey(key);
  PlayerPrefs::Save();

  gd.levelStates.assign(static_cast<size_t>(GameData::difficultyCount()), {});
  for (int d = 0; d < GameData::difficultyCount(); ++d)
    gd.levelStates[static_cast<size_t>(d)].assign(static_cast<size_t>(GameData::totalLevel[d]), 0);
  gd.levelPass.assign(static_cast<size_t>(GameData::difficultyCount()), 0);
  gd.bestScore = 0;
  gd.levelPassed = 0;
  gd.cLevel = 0;
  gd.tipRemain = GameRules::get().startHints;
  justCleared_ = true;
  gx::Log::info("Progress cleared: every level unsolved, " + std::to_string(gd.tipRemain) + " hints");
}

bool ProgressReset::takeJustCleared() { return std::exchange(justCleared_, false); }

}  // namespace gravenix
