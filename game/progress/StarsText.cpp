// The win panel's stars and its line of moves against par and the best result.
#include "game/progress/StarsText.h"

#include "engine/localize/Localize.h"
#include "game/progress/BestResult.h"
#include "game/progress/DailyPuzzle.h"
#include "game/progress/GameData.h"

namespace gravenix {

namespace {
// Between the figures of the line; a middle dot reads as a separator in every script.
constexpr const char* kFigureGap = "  ·  ";
}  // namespace

gx::Color StarsText::tint(int star, int stars) {
  return star < stars ? gx::Color{1, 1, 1, 1} : gx::Color{0.3f, 0.36f, 0.46f, 0.6f};
}

std::string StarsText::line(int moves, int par) {
  // "Moves: 12 · Par: 10 · Best: 11": a label per figure reads right in every language, plural or not.
  std::string line = gx::Localize::format("MovesLine", {std::to_string(moves)});
  if (par > 0) line += kFigureGap + gx::Localize::format("ParLine", {std::to_string(par)});
  const GameData& gd = GameData::getInstance();
  if (auto day = DailyPuzzle::playing()) {
    if (int best = DailyPuzzle::solvedMoves(*day); best > 0)
      line += kFigureGap + gx::Localize::format("BestLine", {std::to_string(best)});
  } else if (int best = BestResult::bestMoves(GameData::difficulty, gd.cLevel); best > 0 && !gd.isTesting)
    line += kFigureGap + gx::Localize::format("BestLine", {std::to_string(best)});
  return line;
}

std::string StarsText::note(int stars, int par, bool hinted) {
  if (hinted) return gx::Localize::text("HintUsed");
  if (stars >= 3 || par <= 0) return {};
  return gx::Localize::format("StarsRule", {std::to_string(par)});
}

}  // namespace gravenix
