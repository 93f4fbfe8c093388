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

bool BestResult::record(int difficulty, int level, int moves, int par) {
  if (!GameData::isValidLevel(difficulty, level) || moves < 0) return false;
  int best = bestMoves(difficulty, level);
  int got = starsFor(moves, par);
  bool better = best == 0 || moves < best || got > stars(difficulty, level);
  if (!better) return false;
  // Both are kept at their best on their own, so a changed par can only raise the stars shown.
  if (best == 0 || moves < best) gx::PlayerPrefs::SetInt(movesKey(difficulty, level), std::clamp(moves, 1, kMaxMoves));
  if (got > stars(difficulty, level)) gx::PlayerPrefs::SetInt(starsKey(difficulty, level), got);
  return true;
}

}  // namespace gravenix
