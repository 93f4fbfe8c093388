// Starting over: forgets the player's progress (levels, stars, bests, levels left mid-play, hints, days solved, statistics) and keeps the settings.
#pragma once

namespace gravenix {

class ProgressReset {
 public:
  // Deletes the progress keys of every level and difficulty, of the puzzles of the day and of the
  // statistics from the store, flushes it, and puts the loaded record back to a new player's values:
  // nothing solved, the rules' start stock of hints.
  // Sound, music, language and the store's own counts (the rate sheet's quota) stay as they are.
  static void clear();
  // True once after a clear: the main menu, loaded next, tells the player (a toast shown before the scene
  // change would go with the old scene).
  static bool takeJustCleared();

 private:
  static inline bool justCleared_ = false;
};

}  // namespace gravenix
