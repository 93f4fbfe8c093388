// Finds a shortest solution of a level, counting any slide of one block as one move.
#include "game/puzzle/Solver.h"

#include "game/puzzle/LevelValidator.h"
#include "game/puzzle/PackedBoard.h"
#include "game/puzzle/StateTable.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace gravenix::puzzle {

namespace {

template <class State>
Solution breadthFirst(const Level& level) {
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
    parent.push_back(0);

    std::uint32_t goal = StateTable<State>::kAbsent;
    for (std::size_t k = 0; k < states.size() && goal == StateTable<State>::kAbsent; ++k) {
        const State s = states[k];
        board.forEachSlide(s, [&](State next, int, int) {
            if (goal != StateTable<State>::kAbsent) return;
            std::uint32_t idx = table.insert(next, inserted);
            if (!inserted) return;
            states.push_back(next);
            parent.push_back(std::uint32_t(k));
            if (board.solved(next)) goal = idx;
        });
    }
    solution.explored = states.size();
    if (goal == StateTable<State>::kAbsent) return solution;

    solution.solvable = true;
    for (std::uint32_t at = goal; at != 0; at = parent[at]) {
        State a = states[parent[at]], b = states[at];
        for (int i = 0; i < board.blockCount(); ++i) {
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

Solution Solver::solve(const Level& level) {
    auto problems = LevelValidator::validate(level);
    if (!problems.empty()) throw std::invalid_argument(problems.front());
    if (int(level.blocks.size()) <= PackedBoard<std::uint64_t>::kMaxBlocks)
        return breadthFirst<std::uint64_t>(level);
    return breadthFirst<WideState>(level);
}

int Solver::optimalMoves(const Level& level) {
    Solution s = solve(level);
    return s.solvable ? int(s.moves.size()) : -1;
}

}  // namespace gravenix::puzzle
