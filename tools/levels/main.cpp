// Entry point of gravenix-levels: generate, solve and check the shipped level set.
#include "game/puzzle/LevelParser.h"
#include "game/puzzle/LevelValidator.h"
#include "game/puzzle/Solver.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

using namespace gravenix::puzzle;

namespace {

int usage() {
    std::cerr << "usage: gravenix-levels generate [--seed N] [--threads N] [--out DIR]\n"
                 "       gravenix-levels solve '<level line>'\n"
                 "       gravenix-levels check [DIR]\n";
    return 2;
}

int solve(const std::string& line) {
    Level level = LevelParser::parse(line);
    auto problems = LevelValidator::validate(level);
    for (const auto& p : problems) std::cerr << "invalid: " << p << "\n";
    if (!problems.empty()) return 1;
    Solution s = Solver::solve(level);
    if (!s.solvable) {
        std::cout << "no solution\n";
        return 1;
    }
    std::cout << s.moves.size() << " moves\n";
    for (const Move& m : s.moves) std::printf("%d %+d\n", m.block, m.distance);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    try {
        if (args[0] == "solve" && args.size() == 2) return solve(args[1]);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 1;
    }
    return usage();
}
