// Time the editor's verdict search takes on a 20x20 board of 60 pieces, up to its memory budget or its deadline.
#include <benchmark/benchmark.h>

#include <chrono>

#include "game/puzzle/BoundedSolver.h"

using namespace gravenix::puzzle;

namespace {
// Sixty upright two-cell pieces in three rows of twenty, the key in the free top row: one slide.
Level easy() {
  Level l{{{0, 19, 2, 1}}, 20, 19, 20, 20};
  for (int row : {0, 4, 8})
    for (int col = 0; col < 20; ++col) l.blocks.push_back({col, row, 1, 2});
  return l;
}
// The same pieces with the key in row 1, behind a wall it cannot pass: the search runs to its budget.
Level walled() {
  Level l{{{0, 1, 2, 1}}, 20, 1, 20, 20};
  for (int row : {4, 8, 12})
    for (int col = 0; col < 20; ++col) l.blocks.push_back({col, row, 1, 2});
  l.blocks.push_back({3, 0, 1, 3});
  return l;
}
}  // namespace

static void BM_VerdictTwentyBySixtyEasy(benchmark::State& state) {
  Level l = easy();
  for (auto _ : state) benchmark::DoNotOptimize(BoundedSolver::solve(l));
}
BENCHMARK(BM_VerdictTwentyBySixtyEasy)->Unit(benchmark::kMicrosecond);

static void BM_VerdictTwentyBySixtyToTheBudget(benchmark::State& state) {
  Level l = walled();
  BoundedVerdict v;
  for (auto _ : state) benchmark::DoNotOptimize(v = BoundedSolver::solve(l));
  state.counters["explored"] = double(v.explored);
  state.counters["outcome"] = double(int(v.outcome));
}
BENCHMARK(BM_VerdictTwentyBySixtyToTheBudget)->Unit(benchmark::kMillisecond)->Iterations(2);

// Where there are no threads (the browser) the search runs inside a frame until the editor's deadline
// (SolverVerdict::kUnthreadedBudgetMs).
static void BM_VerdictTwentyBySixtyInAFrame(benchmark::State& state) {
  Level l = walled();
  BoundedVerdict v;
  for (auto _ : state)
    benchmark::DoNotOptimize(v = BoundedSolver::solve(l, BoundedSolver::kDefaultBudgetBytes, {},
                                                      std::chrono::steady_clock::now() + std::chrono::milliseconds(6)));
  state.counters["explored"] = double(v.explored);
  state.counters["outcome"] = double(int(v.outcome));
}
BENCHMARK(BM_VerdictTwentyBySixtyInAFrame)->Unit(benchmark::kMillisecond);
