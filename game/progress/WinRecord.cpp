// Storing a win: passed levels and solved flags in the record and the store, the solved count and the best result.
#include "game/progress/WinRecord.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/PlayerPrefs.h"

#include "game/progress/BestResult.h"
#include "game/progress/DailyPuzzle.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "game/progress/SavedPlay.h"

namespace gravenix {

int WinRecord::countSolved() {
  const GameData& gd = GameData::getInstance();
  int count = 0;
  for (size_t d = 0; d < gd.levelStates.size() && d < GameData::totalLevel.size(); ++d)
    for (int i = 0; i < GameData::totalLevel[d] && i < static_cast<int>(gd.levelStates[d].size()); ++i)
      count += gd.levelStates[d][static_cast<size_t>(i)] == 1;
  return count;
}

void WinRecord::store(const Played& board) {
  GameData& gd = GameData::getInstance();
  Stored now{board.loaded ? board.generation : -1, GameData::difficulty, gd.cLevel};
  if (board.loaded && stored_ == now) return;
  stored_ = now;
  hinted_ = board.hinted;
  stars_ = board.hinted ? 0 : BestResult::starsFor(board.moves, board.par);
  completedDifficulty_ = false;
  if (auto day = DailyPuzzle::playing(); day && !gd.isTesting) return DailyPuzzle::recordWin(*day, board.moves);
  int d = GameData::difficulty;
  if (gd.isTesting || !GameData::isValidLevel(d, gd.cLevel)) return;
  // A won level is done with: coming back to it starts it afresh.
  SavedPlay::forget(d, gd.cLevel);
  std::vector<std::pair<std::string, int>> keys;
  size_t di = static_cast<size_t>(d);
  if (di < gd.levelPass.size() && gd.cLevel >= gd.levelPass[di]) {
    keys.emplace_back(GameManager::levelPassedKey(d), gd.cLevel + 1);
    gd.levelPass[di] = gd.cLevel + 1;
  }
  if (!gd.levelStates.empty() && di < gd.levelStates.size() &&
      gd.cLevel < static_cast<int>(gd.levelStates[di].size())) {
    auto& states = gd.levelStates[di];
    bool wasDone = std::count(states.begin(), states.end(), 1) == static_cast<long>(states.size());
    states[static_cast<size_t>(gd.cLevel)] = 1;
    keys.emplace_back(GameManager::levelKey(d, gd.cLevel), 1);
    gd.bestScore = countSolved();
    completedDifficulty_ = !wasDone && std::count(states.begin(), states.end(), 1) == static_cast<long>(states.size());
  }
  if (!board.hinted)
    for (auto& kv : BestResult::improvements(d, gd.cLevel, board.moves, board.par)) keys.push_back(std::move(kv));
  gx::PlayerPrefs::SetInts(keys);
}

}  // namespace gravenix
