// Cost of PlayerPrefs writes and reads with the store file open, against a 16 ms frame budget.
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Holds the store open for one benchmark and cleans up when it leaves scope, on early returns too.
// PlayerPrefs is reached through static calls, so two of these must not be alive at once.
class OpenStore {
 public:
  // The process id in the directory name keeps benchmark runs that overlap out of each other's
  // files.
  OpenStore() : dir_(fs::temp_directory_path() / ("gx-prefs-bench-" + std::to_string(::getpid()))) {
    gx::Log::setEcho(false);
    // Clears what an earlier run with the same process id may have left, before the store opens
    // there.
    fs::remove_all(dir_);
    gx::PlayerPrefs::open(dir_);
  }
  ~OpenStore() {
    // The store is closed before its directory is deleted.
    gx::PlayerPrefs::close();
    gx::PlayerPrefs::DeleteAll();
    fs::remove_all(dir_);
    gx::Log::take();
  }
  bool ok() const { return gx::PlayerPrefs::isOpen(); }

 private:
  fs::path dir_;
};

// A changing value, so every iteration really reaches the file.
void BM_SetIntOpenFile(benchmark::State& state) {
  OpenStore store;
  if (!store.ok()) {
    state.SkipWithError("store did not open");
    return;
  }
  const int keys = static_cast<int>(state.range(0));
  std::vector<std::string> names;
  for (int i = 0; i < keys; ++i) names.push_back("progress.level" + std::to_string(i));
  int n = 0;
  for (auto _ : state) {
    // The keys are used in turn. With 1,000 keys, n = 1000 returns to progress.level0 and writes
    // 1000 over the earlier 0, so a key never gets the value it already has.
    gx::PlayerPrefs::SetInt(names[static_cast<std::size_t>(n % keys)], n);
    ++n;
  }
}
// The argument is the number of distinct keys written.
BENCHMARK(BM_SetIntOpenFile)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SetStringOpenFile(benchmark::State& state) {
  OpenStore store;
  int n = 0;
  for (auto _ : state) gx::PlayerPrefs::SetString("settings.lastLevel", "pack-3/level-" + std::to_string(n++));
}
BENCHMARK(BM_SetStringOpenFile)->Unit(benchmark::kMicrosecond);

void BM_SetIntUnchanged(benchmark::State& state) {
  OpenStore store;
  // Stores the value before timing, so even the first timed call repeats what is already there.
  gx::PlayerPrefs::SetInt("settings.music", 1);
  for (auto _ : state) gx::PlayerPrefs::SetInt("settings.music", 1);
}
BENCHMARK(BM_SetIntUnchanged);

void BM_GetInt(benchmark::State& state) {
  OpenStore store;
  gx::PlayerPrefs::SetInt("settings.music", 1);
  for (auto _ : state) benchmark::DoNotOptimize(gx::PlayerPrefs::GetInt("settings.music"));
}
BENCHMARK(BM_GetInt);

void BM_Save(benchmark::State& state) {
  OpenStore store;
  int n = 0;
  for (auto _ : state) {
    // The new value gives each Save a change to deal with, so the time covers the SetInt and the
    // Save together.
    gx::PlayerPrefs::SetInt("progress.coins", n++);
    gx::PlayerPrefs::Save();
  }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

}  // namespace
