// Cost of working out par when a level is loaded: the solver over the shipped levels of each difficulty.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "game/board/Board.h"

using namespace gravenix;

namespace {
std::vector<puzzle::Level> shipped(int difficulty) {
  std::ifstream in(std::string(GRAVENIX_ASSETS) + "/gravenix/" + std::to_string(difficulty) + ".txt");
  std::vector<puzzle::Level> out;
  for (std::string line; std::getline(in, line);)
    if (LevelCheck c = Board::check(line); c.ok()) out.push_back(*c.level);
  return out;
}
}  // namespace

// One iteration loads one level (par included), going round the difficulty's levels.
static void BM_LoadWithPar(benchmark::State& state) {
  std::vector<puzzle::Level> levels = shipped(static_cast<int>(state.range(0)));
  if (levels.empty()) {
    state.SkipWithError("no shipped levels");
    return;
  }
  Board board;
  size_t i = 0;
  for (auto _ : state) {
    board.load(levels[i]);
    benchmark::DoNotOptimize(board.par());
    i = (i + 1) % levels.size();
  }
}
BENCHMARK(BM_LoadWithPar)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The slowest single level of all, the worst wait a player could have.
static void BM_LoadWithParSlowest(benchmark::State& state) {
  std::vector<puzzle::Level> all;
  for (int d = 0; d < 5; ++d)
    for (auto& l : shipped(d)) all.push_back(l);
  Board board;
  size_t slowest = 0;
  double worst = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    auto t0 = std::chrono::steady_clock::now();
    board.load(all[i]);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (s > worst) worst = s, slowest = i;
  }
  for (auto _ : state) {
    board.load(all[slowest]);
    benchmark::DoNotOptimize(board.par());
  }
  state.counters["par"] = board.par();
}
BENCHMARK(BM_LoadWithParSlowest)->Unit(benchmark::kMicrosecond);
