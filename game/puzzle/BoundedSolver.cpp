// Breadth-first search over byte-per-block positions with an open-addressing set and a memory budget.
#include "game/puzzle/BoundedSolver.h"

#include "game/puzzle/LevelValidator.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace gravenix::puzzle {

namespace {

// A block keeps its row (horizontal) or column (vertical), so one coordinate per block is the position.
struct Layout {
  int n = 0;
  int width = 0;
  int height = 0;
  int goal = 0;
  std::vector<std::uint8_t> horizontal, length, fixed, maxPos;
};

class PositionSet {
 public:
  explicit PositionSet(int n) : n_(std::size_t(n)) { slots_.assign(1024, kEmpty); }

  std::size_t size() const { return arena_.size() / n_; }
  const std::uint8_t* at(std::size_t i) const { return arena_.data() + i * n_; }

  // Copies the position in when it is new; false when it was already known.
  bool insert(const std::uint8_t* p) {
    if ((size() + 1) * 2 > slots_.size()) grow();
    std::size_t mask = slots_.size() - 1;
    std::size_t i = hash(p) & mask;
    while (slots_[i] != kEmpty) {
      if (std::memcmp(at(slots_[i]), p, n_) == 0) return false;
      i = (i + 1) & mask;
    }
    slots_[i] = std::uint32_t(size());
    arena_.insert(arena_.end(), p, p + n_);
    return true;
  }

 private:
  static constexpr std::uint32_t kEmpty = 0xffffffffu;

  std::size_t hash(const std::uint8_t* p) const {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t k = 0; k < n_; ++k) h = (h ^ p[k]) * 1099511628211ull;
    return std::size_t(h ^ (h >> 29));
  }

  // Small levels are answered in microseconds, so the table starts small and doubles.
  void grow() {
    std::vector<std::uint32_t> old(slots_.size() * 2, kEmpty);
    old.swap(slots_);
    std::size_t mask = slots_.size() - 1;
    for (std::uint32_t idx : old) {
      if (idx == kEmpty) continue;
      std::size_t i = hash(at(idx)) & mask;
      while (slots_[i] != kEmpty) i = (i + 1) & mask;
      slots_[i] = idx;
    }
  }

  std::size_t n_;
  std::vector<std::uint32_t> slots_;
  std::vector<std::uint8_t> arena_;
};

}  // namespace

BoundedVerdict BoundedSolver::solve(const Level& level, std::size_t budgetBytes, std::stop_token stop,
                                    std::chrono::steady_clock::time_point deadline) {
  BoundedVerdict v;
  auto problems = LevelValidator::validate(level);
  if (!problems.empty()) {
    v.problem = problems.front();
    return v;
  }
  if (level.width > 255 || level.height > 255) {
    v.problem = "boards wider or taller than 255 cells are not searched";
    return v;
  }

  Layout L;
  L.n = int(level.blocks.size());
  L.width = level.width;
  L.height = level.height;
  L.goal = level.exitX - 2;
  std::vector<std::uint8_t> start(std::size_t(L.n));
  for (const Block& b : level.blocks) {
    bool h = b.horizontal();
    L.horizontal.push_back(h);
    L.length.push_back(std::uint8_t(b.length()));
    L.fixed.push_back(std::uint8_t(h ? b.y : b.x));
    L.maxPos.push_back(std::uint8_t((h ? level.width : level.height) - b.length()));
    start[std::size_t(&b - level.blocks.data())] = std::uint8_t(h ? b.x : b.y);
  }
  if (start[0] == L.goal) {
    v.outcome = BoundedVerdict::Outcome::Solved;
    v.moves = 0;
    v.explored = 1;
    return v;
  }

  const std::size_t n = std::size_t(L.n);
  // Each kept position costs its bytes plus up to four hash slots, and the arena may double once.
  const std::size_t perState = 2 * n + 4 * sizeof(std::uint32_t);
  const std::size_t capacity = std::max<std::size_t>(budgetBytes / perState, 16);
  PositionSet seen(L.n);
  seen.insert(start.data());

  std::vector<std::uint8_t> occupied(std::size_t(L.width) * std::size_t(L.height));
  std::vector<std::uint8_t> next(n);
  std::size_t layerBegin = 0, layerEnd = 1;
  int depth = 0;

  auto cell = [&](int x, int y) -> std::uint8_t& {
    return occupied[std::size_t(y) * std::size_t(L.width) + std::size_t(x)];
  };

  while (layerBegin < layerEnd) {
    ++depth;
    for (std::size_t s = layerBegin; s < layerEnd; ++s) {
      // One position of a crowded 20x20 board leads to a few hundred others, so the stop and the clock
      // are looked at before each.
      if (stop.stop_requested()) {
        v.outcome = BoundedVerdict::Outcome::Stopped;
        v.explored = seen.size();
        return v;
      }
      if (deadline != std::chrono::steady_clock::time_point::max() && std::chrono::steady_clock::now() >= deadline) {
        v.outcome = BoundedVerdict::Outcome::OverBudget;
        v.explored = seen.size();
        return v;
      }
      std::fill(occupied.begin(), occupied.end(), 0);
      const std::uint8_t* pos = seen.at(s);
      for (std::size_t i = 0; i < n; ++i)
        for (int k = 0; k < L.length[i]; ++k) {
          if (L.horizontal[i])
            cell(pos[i] + k, L.fixed[i]) = 1;
          else
            cell(L.fixed[i], pos[i] + k) = 1;
        }
      for (std::size_t i = 0; i < n; ++i) {
        const int p = seen.at(s)[i];
        const bool h = L.horizontal[i];
        const int f = L.fixed[i], len = L.length[i];
        auto freeAt = [&](int c) { return h ? cell(c, f) == 0 : cell(f, c) == 0; };
        auto visit = [&](int q) {
          std::memcpy(next.data(), seen.at(s), n);
          next[i] = std::uint8_t(q);
          if (!seen.insert(next.data())) return false;
          return i == 0 && q == L.goal;
        };
        for (int q = p - 1; q >= 0 && freeAt(q); --q)
          if (visit(q)) {
            v.outcome = BoundedVerdict::Outcome::Solved;
            v.moves = depth;
            v.explored = seen.size();
            return v;
          }
        for (int q = p + 1; q <= L.maxPos[i] && freeAt(q + len - 1); ++q)
          if (visit(q)) {
            v.outcome = BoundedVerdict::Outcome::Solved;
            v.moves = depth;
            v.explored = seen.size();
            return v;
          }
        if (seen.size() >= capacity) {
          v.outcome = BoundedVerdict::Outcome::OverBudget;
          v.explored = seen.size();
          return v;
        }
      }
    }
    layerBegin = layerEnd;
    layerEnd = seen.size();
  }
  v.outcome = BoundedVerdict::Outcome::Unsolvable;
  v.explored = seen.size();
  return v;
}

}  // namespace gravenix::puzzle
