// The win panel's stars and its line of moves against par and the best result.
#include "game/progress/StarsText.h"

#include "game/progress/BestResult.h"
#include "game/progress/GameData.h"

namespace gravenix {

gx::Color StarsText::tint(int star, int stars) {
  return star < stars ? gx::Color{1, 1, 1, 1} : gx::Color{0.3f, 0.36f, 0.46f, 0.6f};
}

std::string StarsText::line(int moves, int par) {
  std::string line = std::to_string(moves) + (moves == 1 ? " move" : " moves");
  if (par > 0) line += ", par " + std::to_string(par);
  const GameData& gd = GameData::getInstance();
  if (int best = BestResult::bestMoves(GameData::difficulty, gd.cLevel); best > 0 && !gd.isTesting)
    line += ", best " + std::to_string(best);
  return line;
}

}  // namespace gravenix
