// A won level in the stored progress: levels passed, the solved flag and count, and the best result.
#pragma once

namespace gravenix {

class WinRecord {
 public:
  // The board that was won, as the play controller knows it.
  struct Played {
    bool loaded = false;
    int generation = -1;  // counts up at every board load
    int moves = 0;
    int par = -1;
  };

  // Stores the win of the current level of the current difficulty. One board, one stored win: a
  // second report of the same board does nothing. A test play and a level outside the game store
  // nothing but still earn their stars.
  void store(const Played& board);

  // Stars of the last win stored.
  int stars() const { return stars_; }
  // The last win stored was the one that solved every level of its difficulty.
  bool completedDifficulty() const { return completedDifficulty_; }

  // The solved count over every difficulty, each level counted once.
  static int countSolved();

 private:
  struct Stored {
    int generation = -1, difficulty = -1, level = -1;
    bool operator==(const Stored&) const = default;
  } stored_;
  int stars_ = 0;
  bool completedDifficulty_ = false;
};

}  // namespace gravenix
