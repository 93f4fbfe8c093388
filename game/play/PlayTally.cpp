// Watching the board model from outside, so the drag, undo and hint code stay free of statistics.
#include "game/play/PlayTally.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "game/board/Board.h"
#include "game/play/SolutionShow.h"
#include "game/progress/Statistics.h"

namespace gravenix {

GX_REGISTER(PlayTally) {}

void PlayTally::Update() {
  const Board& board = Board::current();
  if (board.loaded()) {
    const int onBoard = static_cast<int>(board.inPlay().blocks.size());
    // The moves of a solution being shown are the solver's, not the player's.
    if (board.generation() == generation_ && !SolutionShow::watching()) {
      // An undo takes a move off the count but the player still made it: only growth is counted.
      if (board.moves() > moves_) Statistics::add(Statistics::kMovesKey, board.moves() - moves_);
      if (onBoard < onBoard_) Statistics::add(Statistics::kHintsKey, onBoard_ - onBoard);
    }
    generation_ = board.generation();
    moves_ = board.moves();
    onBoard_ = onBoard;
  }
  // Paused (time scale 0) is not play.
  if (gx::Time::timeScale() > 0) unstored_ += gx::Time::unscaledDeltaTime();
  if (unstored_ >= kStoreEvery) storeTime();
}

void PlayTally::OnDisable() { storeTime(); }

void PlayTally::storeTime() {
  const float whole = std::floor(unstored_);
  if (whole < 1) return;
  Statistics::add(Statistics::kSecondsKey, static_cast<int>(whole));
  unstored_ -= whole;
}

}  // namespace gravenix
