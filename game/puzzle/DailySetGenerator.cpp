// Daily puzzles: climbs toward medium-hard clusters, prunes them like the shipped set, spreads them over the year.
#include "game/puzzle/DailySetGenerator.h"

#include "game/puzzle/BlockRelevance.h"
#include "game/puzzle/CanonicalOrder.h"
#include "game/puzzle/ClusterAnalysis.h"
#include "game/puzzle/ClusterClimb.h"
#include "game/puzzle/ClusterIdentity.h"
#include "game/puzzle/DailySet.h"
#include "game/puzzle/Random.h"
#include "game/puzzle/TaskPool.h"

#include <map>

namespace gravenix::puzzle {

namespace {

// Fixed task count and per-task seeds, merged in task order: the result never depends on threads.
constexpr int kClimbTasks = 64;
// Phase numbers far from the shipped generator's, so the same seed never walks the same climbs.
constexpr std::uint64_t kPhase = 0xDA11;
// The shipped check sizes its analysis for clusters up to this many positions.
constexpr std::size_t kClusterLimit = 150000;

std::uint64_t taskSeed(std::uint64_t seed, int task) {
  return Random::mix(Random::mix(seed ^ (kPhase << 40)) ^ std::uint64_t(task));
}

struct Found {
  bool ok = false;
  Level level;
  int moves = 0;
  std::string identity;
};

// The level as the checker will read it: idle blocks gone, canonical order, its own identity.
Found settle(const Candidate& c) {
  Found f;
  Level level = CanonicalOrder::apply(BlockRelevance::prune(c.level));
  auto a = ClusterAnalysis::analyse(level, kClusterLimit);
  if (!a) return f;
  auto moves = a->distanceOf(level);
  if (!moves || *moves < DailySet::kMinMoves || *moves > DailySet::kMaxMoves) return f;
  f.ok = true;
  f.level = std::move(level);
  f.moves = *moves;
  f.identity = ClusterIdentity::of(*a);
  return f;
}

}  // namespace

std::vector<Level> DailySetGenerator::generate(const DailyOptions& options) {
  auto log = [&](const std::string& s) {
    if (options.log) options.log(s);
  };
  ClimbSettings climb;
  climb.iterations = 4000;
  climb.restartAfter = 1500;
  climb.stateLimit = 20000;
  climb.minRecord = DailySet::kMinMoves;
  climb.keepPerMoves = 12;
  climb.keepAllFrom = DailySet::kMaxMoves + 1;
  std::vector<std::vector<Candidate>> climbed(kClimbTasks);
  TaskPool::run(kClimbTasks, options.threads,
                [&](int k) { climbed[std::size_t(k)] = ClusterClimb::run(taskSeed(options.seed, k), climb); });

  std::vector<Candidate> merged;
  std::unordered_set<std::string> seen;
  for (auto& batch : climbed)
    for (auto& c : batch)
      if (c.moves >= DailySet::kMinMoves && c.moves <= DailySet::kMaxMoves && seen.insert(c.identity).second)
        merged.push_back(std::move(c));
  log("climbed: " + std::to_string(merged.size()) + " distinct clusters in the band");

  std::vector<Found> settled(merged.size());
  TaskPool::run(int(merged.size()), options.threads,
                [&](int k) { settled[std::size_t(k)] = settle(merged[std::size_t(k)]); });

  // Pruning can bring two clusters together, and a shipped level may sit in one: both are dropped here.
  std::map<int, std::vector<const Found*>> byMoves;
  std::unordered_set<std::string> kept;
  for (const Found& f : settled)
    if (f.ok && !options.shipped.count(f.identity) && kept.insert(f.identity).second) byMoves[f.moves].push_back(&f);

  // Each day draws a move count from the band, so hard days and gentler days alternate unpredictably.
  Random pick(Random::mix(options.seed ^ kPhase));
  std::map<int, std::size_t> next;
  std::vector<Level> days;
  const int span = DailySet::kMaxMoves - DailySet::kMinMoves + 1;
  while (int(days.size()) < DailySet::kCount) {
    const int want = DailySet::kMinMoves + pick.below(span);
    const Found* chosen = nullptr;
    for (int off = 0; off < span && !chosen; ++off)
      for (int m : {want - off, want + off}) {
        auto it = byMoves.find(m);
        if (it != byMoves.end() && next[m] < it->second.size()) {
          chosen = it->second[next[m]++];
          break;
        }
      }
    if (!chosen) break;
    days.push_back(chosen->level);
  }
  log("daily: " + std::to_string(days.size()) + " levels");
  return days;
}

}  // namespace gravenix::puzzle
