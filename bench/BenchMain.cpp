// Benchmark entry: registers every behaviour type, then runs the benchmarks.
#include <benchmark/benchmark.h>

#include "game/GameTypes.h"

int main(int argc, char** argv) {
  gravenix::registerGameTypes();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
