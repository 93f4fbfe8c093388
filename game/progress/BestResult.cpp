// Stars from moves against par, and the best of them per level in the store.
#include "game/progress/BestResult.h"

#include <algorithm>

#include "engine/store/PlayerPrefs.h"
#include "game/progress/GameData.h"
#include "shell/settings/StoredInt.h"

namespace gravenix {

int BestResult::twoStarSlack(int par) { return std::max(2, (par + 1) / 2); }

int BestResult::starsFor(int moves, int par) {
  if (par <= 0 || moves <= par) return 3;
  return moves <= par + twoStarSlack(par) ? 2 : 1;
}

std::string BestResult::movesKey(int difficulty, int level) {
  return "best_" + std::to_string(difficulty) + "_" + std::to_string(level);
}

std::string BestResult::starsKey(int difficulty, int level) {
  return "stars_" + std::to_string(difficulty) + "_" + std::to_string(level);
}

int BestResult::stars(int difficulty, int level) {
  if (!GameData::isValidLevel(difficulty, level)) return 0;
  return StoredInt::read(starsKey(difficulty, level), 0, 0, 3);
}

int BestResult::bestMoves(int difficulty, int level) {
  if (!GameData::isValidLevel(difficulty, level)) return 0;
  return StoredInt::read(movesKey(difficulty, level), 0, 0, kMaxMoves);
}

std::vector<std::pair<std::string, int>> BestResult::improvements(int difficulty, int level, int moves, int par) {
  std::vector<std::pair<std::string, int>> keys;
  if (!GameData::isValidLevel(difficulty, level) || moves < 0) return keys;
  int best = bestMoves(difficulty, level);
  int got = starsFor(moves, par);
  // Both are kept at their best on their own, so a changed par can only raise the stars shown.
  if (best == 0 || moves < best) keys.emplace_back(movesKey(difficulty, level), std::clamp(moves, 1, kMaxMoves));
  if (got > stars(difficulty, level)) keys.emplace_back(starsKey(difficulty, level), got);
  return keys;
}

bool BestResult::record(int difficulty, int level, int moves, int par) {
  auto keys = improvements(difficulty, level, moves, par);
  if (keys.empty()) return false;
  gx::PlayerPrefs::SetInts(keys);
  return true;
}

}  // namespace gravenix
