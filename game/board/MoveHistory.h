// The moves made on the board in play, newest last, so the player can take them back one by one.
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
  void push(MadeMove m) { moves_.push_back(m); }
  std::optional<MadeMove> pop() {
    if (moves_.empty()) return std::nullopt;
    MadeMove m = moves_.back();
    moves_.pop_back();
    return m;
  }
  void clear() { moves_.clear(); }
  bool empty() const { return moves_.empty(); }
  int size() const { return static_cast<int>(moves_.size()); }

 private:
  std::vector<MadeMove> moves_;
};

}  // namespace gravenix
