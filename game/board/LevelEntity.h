// A parsed level, and the reading of the current level line into one.
#pragma once

#include <vector>

#include "engine/core/Json.h"
#include "game/board/Piece.h"
#include "game/puzzle/Level.h"

namespace gravenix {

struct LevelEntity {
  int minMoves = 0;  // level lines carry no such value
  std::vector<Piece> pieces;
};

// The pieces of a level, in its block order.
LevelEntity entityOf(const puzzle::Level& level);

// The board builder's level read: takes the editor's test level instead when a test play is on
// (replacing levelData), and publishes the board size and exit in the game record. It does not
// validate; a line the parser refuses is logged and gives no pieces, the record left as it was.
LevelEntity buildPuzzle(gx::Json& levelData);

// The line of GameData::cLevel from the current difficulty's level text, parsed; a null node,
// after a log line, when there is no such level.
gx::Json loadCurrentLevel();

}  // namespace gravenix
