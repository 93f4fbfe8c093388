// The moves made on the board in play, newest last, so the player can take them back one by one and
// bring the ones taken back again until a new move is made.
#pragma once

#include <optional>
#include <vector>

namespace gravenix {

// One block slid from one anchor coordinate along its axis to another.
struct MadeMove {
  int block = -1;
  int from = 0;
  int to = 0;
  bool operator==(const MadeMove&) const = default;
};

class MoveHistory {
 public:
  // A new move ends what could be brought back: it was undone to play another way.
  void push(MadeMove m) {
    moves_.push_back(m);
    undone_.clear();
  }
  std::optional<MadeMove> pop() {
    if (moves_.empty()) return std::nullopt;
    MadeMove m = moves_.back();
    moves_.pop_back();
    undone_.push_back(m);
    return m;
  }
  // The last move taken back, made again; none when nothing was taken back since the last new move.
  std::optional<MadeMove> popUndone() {
    if (undone_.empty()) return std::nullopt;
    MadeMove m = undone_.back();
    undone_.pop_back();
    moves_.push_back(m);
    return m;
  }
  void clear() {
    moves_.clear();
    undone_.clear();
  }
  bool empty() const { return moves_.empty(); }
  int size() const { return static_cast<int>(moves_.size()); }
  bool canRedo() const { return !undone_.empty(); }
  // Oldest first; the moves taken back, the most recently taken back last.
  const std::vector<MadeMove>& made() const { return moves_; }
  const std::vector<MadeMove>& undone() const { return undone_; }

 private:
  std::vector<MadeMove> moves_;
  std::vector<MadeMove> undone_;
};

}  // namespace gravenix
