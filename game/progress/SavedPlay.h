// The level in play kept in the store at every move, so the player comes back to the same board and history.
#pragma once

#include <string>

namespace gravenix {

class Board;

// One store entry per level, "play_<d>_<i>", beside the solved flags and best results. It is written
// in the same frame as the move, so a process killed at any moment comes back to the last move made.
class SavedPlay {
 public:
  static std::string key(int difficulty, int level);  // "play_<d>_<i>"

  // Writes the board of the current level; a board at its start, won or hinted is not kept, and the
  // editor's test play never is.
  static void keep(const Board& board);
  // Ends what is kept for a level: a win, a retry and a hint.
  static void forget(int difficulty, int level);
  static void forgetCurrent();
  static bool inProgress(int difficulty, int level);

  // Replays what is kept for the current level on the board just loaded with it. An entry that does
  // not fit the level (another level set, a corrupt store) is logged and dropped; the board stays at
  // its start. True when the board was resumed.
  static bool resume(Board& board);
};

}  // namespace gravenix
