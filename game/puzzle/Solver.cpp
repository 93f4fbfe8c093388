// Finds a shortest solution of a level, counting any slide of one block as one move.
#include "game/puzzle/Solver.h"

#include "game/puzzle/LevelValidator.h"
#include "game/puzzle/PackedBoard.h"
#include "game/puzzle/StateTable.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace gravenix::puzzle {

namespace {

// Searches the positions of a validated level breadth first, so the first solved one found is the
// fewest slides away. The states vector is both the queue and the store; the table maps a packed
// position to its index there, and parent holds the index it was reached from. Walking parent back
// from the goal yields the moves. Solver::solve picks the state width, and optimalMoves reduces
// the outcome to a number.
template <class State>
Solution breadthFirst(const Level& level, const SolverLimits& limits) {
  PackedBoard<State> board(level);
  Solution solution;
  State start = board.pack(level);
  if (board.solved(start)) {
    solution.solvable = true;
    solution.explored = 1;
    return solution;
  }

  StateTable<State> table(4096);
  std::vector<State> states;
  std::vector<std::uint32_t> parent;
  bool inserted = false;
  table.insert(start, inserted);
  states.push_back(start);
  // The start sits at index 0, which is where the walk back from the goal stops.
  parent.push_back(0);

  // Indices are 32-bit, so the position bound can never pass what they address.
  const std::size_t maxPositions = std::min<std::size_t>(limits.maxPositions, StateTable<State>::kAbsent - 1);
  // Each array doubles when full, old and new side by side, so the peak of its next growth is counted.
  auto peak = [](const auto& v) {
    using T = typename std::decay_t<decltype(v)>::value_type;
    // A full vector of capacity 4 counts as 13 elements: 4 old, 8 new and one spare, which also
    // covers capacity 0.
    return (v.size() == v.capacity() ? v.capacity() * 3 + 1 : v.capacity()) * sizeof(T);
  };
  std::uint32_t goal = StateTable<State>::kAbsent;
  bool gaveUp = false;
  for (std::size_t k = 0; k < states.size() && goal == StateTable<State>::kAbsent && !gaveUp; ++k) {
    const State s = states[k];
    board.forEachSlide(s, [&](State next, int, int) {
      // forEachSlide cannot be stopped midway, so its remaining calls are ignored.
      if (goal != StateTable<State>::kAbsent || gaveUp) return;
      if (states.size() >= maxPositions || table.bytesAfterGrowth() + peak(states) + peak(parent) > limits.maxBytes) {
        gaveUp = true;
        return;
      }
      // A new index equals states.size() here, so the pushes below must follow every insertion to
      // keep all three in step.
      std::uint32_t idx = table.insert(next, inserted);
      if (!inserted) return;
      states.push_back(next);
      parent.push_back(std::uint32_t(k));
      if (board.solved(next)) goal = idx;
    });
  }
  solution.explored = states.size();
  if (gaveUp) {
    solution.gaveUp = true;
    return solution;
  }
  // The queue ran dry, so the level is proven unsolvable.
  if (goal == StateTable<State>::kAbsent) return solution;

  solution.solvable = true;
  for (std::uint32_t at = goal; at != 0; at = parent[at]) {
    State a = states[parent[at]], b = states[at];
    for (int i = 0; i < board.blockCount(); ++i) {
      // Neighbours differ in one block: from 1 to 3 is distance 2, from 3 to 1 is -2.
      int d = board.position(b, i) - board.position(a, i);
      if (d != 0) {
        solution.moves.push_back({i, d});
        break;
      }
    }
  }
  std::reverse(solution.moves.begin(), solution.moves.end());
  return solution;
}

}  // namespace

Solution Solver::solve(const Level& level, const SolverLimits& limits) {
  auto problems = LevelValidator::validate(level);
  if (!problems.empty()) throw std::invalid_argument(problems.front());
  // 64 bits at 3 per block hold 21 blocks; larger levels need the wider state.
  if (int(level.blocks.size()) <= PackedBoard<std::uint64_t>::kMaxBlocks)
    return breadthFirst<std::uint64_t>(level, limits);
  return breadthFirst<WideState>(level, limits);
}

int Solver::optimalMoves(const Level& level, const SolverLimits& limits) {
  Solution s = solve(level, limits);
  if (s.gaveUp) throw std::runtime_error("the solver gave up after " + std::to_string(s.explored) + " positions");
  return s.solvable ? int(s.moves.size()) : -1;
}

}  // namespace gravenix::puzzle
