// Every position reachable from a start, each with its distance to the nearest solved position.
#include "game/puzzle/ClusterAnalysis.h"

#include "game/puzzle/LevelValidator.h"

#include <stdexcept>

namespace gravenix::puzzle {

std::optional<ClusterAnalysis> ClusterAnalysis::analyse(const Level& start, std::size_t stateLimit) {
  auto problems = LevelValidator::validate(start);
  if (!problems.empty()) throw std::invalid_argument(problems.front());
  ClusterAnalysis a(start);
  const PackedBoard<std::uint64_t>& board = a.board_;

  // Forward pass: discover the cluster and keep its edges, since the graph is undirected.
  std::vector<std::uint32_t> offsets{0};
  std::vector<std::uint32_t> edges;
  std::vector<std::uint32_t> solved;
  bool inserted = false;
  const std::uint64_t first = board.pack(start);
  a.table_.insert(first, inserted);
  a.states_.push_back(first);
  bool tooBig = false;
  for (std::size_t k = 0; k < a.states_.size(); ++k) {
    const std::uint64_t s = a.states_[k];
    if (board.solved(s)) solved.push_back(std::uint32_t(k));
    board.forEachSlide(s, [&](std::uint64_t next, int, int) {
      std::uint32_t idx = a.table_.insert(next, inserted);
      if (inserted) a.states_.push_back(next);
      edges.push_back(idx);
    });
    offsets.push_back(std::uint32_t(edges.size()));
    if (a.states_.size() > stateLimit) {
      tooBig = true;
      break;
    }
  }
  if (tooBig) return std::nullopt;

  // Backward pass from every solved member at once.
  const std::size_t n = a.states_.size();
  a.distance_.assign(n, -1);
  std::vector<std::uint32_t> queue;
  queue.reserve(n);
  for (std::uint32_t s : solved) {
    a.distance_[s] = 0;
    queue.push_back(s);
  }
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::uint32_t k = queue[head];
    const std::int16_t d = std::int16_t(a.distance_[k] + 1);
    for (std::uint32_t e = offsets[k]; e < offsets[k + 1]; ++e) {
      const std::uint32_t t = edges[e];
      if (a.distance_[t] < 0) {
        a.distance_[t] = d;
        queue.push_back(t);
      }
    }
  }

  for (std::size_t i = 0; i < n; ++i) {
    if (a.states_[i] < a.states_[a.minimum_]) a.minimum_ = i;
    const int d = a.distance_[i];
    if (d > a.maxDistance_ || (d == a.maxDistance_ && a.states_[i] < a.states_[a.hardest_])) {
      a.maxDistance_ = d;
      a.hardest_ = i;
    }
  }
  return a;
}

std::optional<std::size_t> ClusterAnalysis::indexOf(const Level& level) const {
  if (level.blocks.size() != std::size_t(board_.blockCount())) return std::nullopt;
  // A level with the same block count may still be a different layout; compare shapes too.
  const Level layout = board_.unpack(0);
  if (level.width != layout.width || level.height != layout.height) return std::nullopt;
  for (std::size_t i = 0; i < level.blocks.size(); ++i) {
    const Block& a = level.blocks[i];
    const Block& b = layout.blocks[i];
    if (a.w != b.w || a.h != b.h || (a.horizontal() ? a.y != b.y : a.x != b.x)) return std::nullopt;
  }
  if (!LevelValidator::validate(level).empty()) return std::nullopt;
  std::uint32_t idx = table_.find(board_.pack(level));
  if (idx == StateTable<std::uint64_t>::kAbsent) return std::nullopt;
  return idx;
}

std::optional<int> ClusterAnalysis::distanceOf(const Level& level) const {
  auto i = indexOf(level);
  if (!i) return std::nullopt;
  return distance_[*i];
}

std::size_t ClusterAnalysis::countAtDistance(int d) const {
  std::size_t c = 0;
  for (std::int16_t x : distance_) c += (x == d);
  return c;
}

std::optional<Move> ClusterAnalysis::nextMove(const Level& from) const {
  auto i = indexOf(from);
  if (!i || distance_[*i] <= 0) return std::nullopt;
  const int want = distance_[*i] - 1;
  std::optional<Move> best;
  board_.forEachSlide(states_[*i], [&](std::uint64_t next, int block, int delta) {
    if (best) return;
    std::uint32_t t = table_.find(next);
    if (distance_[t] == want) best = Move{block, delta};
  });
  return best;
}

}  // namespace gravenix::puzzle
