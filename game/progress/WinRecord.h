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
    bool hinted = false;  // a hint took a block off on the way
  };

  // Stores the win of the current level of the current difficulty. One board, one stored win: a
  // second report of the same board does nothing. A test play and a level outside the game store
  // nothing but still earn their stars. A win after a hint passes the level, but best and stars come
  // only from solves without one, so a stored best is never below par. All its keys are written
  // together: a kill at any point leaves all of them or none.
  void store(const Played& board);

  // Stars of the last win stored; none after a hint.
  int stars() const { return stars_; }
  bool hinted() const { return hinted_; }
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
  bool hinted_ = false;
  bool completedDifficulty_ = false;
};

}  // namespace gravenix
