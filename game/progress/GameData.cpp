// The shared game record: creation on first use and the per-level play flags.
#include "game/progress/GameData.h"

namespace gravenix {

GameData& GameData::getInstance() {
  if (!instance) instance = std::make_unique<GameData>();
  return *instance;
}

void GameData::resetForTests() {
  getInstance() = GameData{};
  difficulty = 0;
  isAds = false;
}

void GameData::resetData() {
  isWin = false;
  isOver = false;
  isLock = false;
}

// The game's own text table always runs in its first language; the player's choice only
// affects the localization package.
int GameData::GetSystemLaguage() const { return 0; }

}  // namespace gravenix
