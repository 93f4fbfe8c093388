// A level's pieces as the board builder hands them on, and the reading of a level to build.
#pragma once

#include <vector>

#include "game/board/Board.h"
#include "game/board/Piece.h"
#include "game/puzzle/Level.h"

namespace gravenix {

struct LevelEntity {
  int minMoves = 0;  // level lines carry no such value
  std::vector<Piece> pieces;
};

// The pieces of a level, in its block order.
LevelEntity entityOf(const puzzle::Level& level);

// The board builder's view of a checked level: publishes its size and exit in the game record and
// gives its pieces.
LevelEntity buildPuzzle(const puzzle::Level& level);

// Level levelNo of the current difficulty, read from its level text and checked; during a test play
// the editor's test level instead. The one read of a level a build makes; the error says why there is
// no playable level.
LevelCheck readLevel(int levelNo);

}  // namespace gravenix
