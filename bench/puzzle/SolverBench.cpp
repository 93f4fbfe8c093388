// Measures solving the shipped levels from scratch, the cost players and tools pay per level.
#include "game/puzzle/ClusterAnalysis.h"
#include "game/puzzle/LevelParser.h"
#include "game/puzzle/LevelSetFiles.h"
#include "game/puzzle/Solver.h"

#include <benchmark/benchmark.h>

#include <sstream>

// Generating the whole set is minutes, not a benchmark; its measured wall-clock time
// (gravenix-levels generate --threads 2) is recorded in docs/levels.md.

namespace gravenix::puzzle {
namespace {

const std::vector<Level>& shippedLevels() {
  static const std::vector<Level> levels = [] {
    std::vector<Level> all;
    for (int d = 0; d < 5; ++d) {
      std::istringstream text(LevelSetFiles::readText(GRAVENIX_PUZZLE_LEVELS, d));
      for (std::string line; std::getline(text, line);) all.push_back(LevelParser::parse(line));
    }
    return all;
  }();
  return levels;
}

// The hardest shipped level is the last expert one.
const Level& hardestLevel() { return shippedLevels().back(); }

void SolveEveryShippedLevel(benchmark::State& state) {
  const auto& levels = shippedLevels();
  std::size_t moves = 0;
  for (auto _ : state) {
    for (const Level& level : levels) moves += Solver::solve(level).moves.size();
    benchmark::DoNotOptimize(moves);
  }
  state.counters["levels"] = double(levels.size());
}
BENCHMARK(SolveEveryShippedLevel)->Unit(benchmark::kMillisecond);

void SolveHardestLevel(benchmark::State& state) {
  const Level& level = hardestLevel();
  std::size_t explored = 0;
  for (auto _ : state) {
    Solution s = Solver::solve(level);
    explored = s.explored;
    benchmark::DoNotOptimize(s);
  }
  state.counters["moves"] = double(Solver::optimalMoves(level));
  state.counters["explored"] = double(explored);
}
BENCHMARK(SolveHardestLevel)->Unit(benchmark::kMicrosecond);

// What the hint feature costs: the whole cluster with every distance.
void AnalyseHardestCluster(benchmark::State& state) {
  const Level& level = hardestLevel();
  std::size_t size = 0;
  for (auto _ : state) {
    auto a = ClusterAnalysis::analyse(level);
    size = a->size();
    benchmark::DoNotOptimize(a);
  }
  state.counters["positions"] = double(size);
}
BENCHMARK(AnalyseHardestCluster)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gravenix::puzzle
