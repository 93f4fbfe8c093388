// Every position reachable from a start, each with its distance to the nearest solved position.
#pragma once

#include "game/puzzle/Level.h"
#include "game/puzzle/Move.h"
#include "game/puzzle/PackedBoard.h"
#include "game/puzzle/StateTable.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace gravenix::puzzle {

// Slides are reversible, so the positions reachable from any member form the same
// cluster; one backward search from all solved members answers every question about it.
class ClusterAnalysis {
 public:
  static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

  // The level must be valid with at most 21 blocks. Returns nullopt when the cluster
  // holds more than stateLimit positions, so searches can bound their cost.
  static std::optional<ClusterAnalysis> analyse(const Level& start, std::size_t stateLimit = kNoLimit);

  std::size_t size() const { return states_.size(); }
  bool solvable() const { return maxDistance_ >= 0; }
  // Moves needed from the hardest start; -1 when no member is solved.
  int maxDistance() const { return maxDistance_; }

  Level position(std::size_t i) const { return board_.unpack(states_[i]); }
  // -1 for every member of an unsolvable cluster.
  int distance(std::size_t i) const { return distance_[i]; }
  std::optional<std::size_t> indexOf(const Level& level) const;
  std::optional<int> distanceOf(const Level& level) const;

  // Ties go to the smallest packed state so that results do not depend on search order.
  std::size_t hardestIndex() const { return hardest_; }
  Level hardest() const { return position(hardest_); }
  // The member with the smallest packed state; with a canonical block order it names the cluster.
  Level minimum() const { return position(minimum_); }
  std::size_t countAtDistance(int d) const;

  // A slide that brings `from` one move closer to solved; nullopt when already solved,
  // unsolvable, or not a member of this cluster.
  std::optional<Move> nextMove(const Level& from) const;

 private:
  explicit ClusterAnalysis(const Level& start) : board_(start) {}

  PackedBoard<std::uint64_t> board_;
  StateTable<std::uint64_t> table_;
  std::vector<std::uint64_t> states_;
  std::vector<std::int16_t> distance_;
  int maxDistance_ = -1;
  std::size_t hardest_ = 0;
  std::size_t minimum_ = 0;
};

}  // namespace gravenix::puzzle
