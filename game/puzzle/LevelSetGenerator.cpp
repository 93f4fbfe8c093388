// Builds the whole shipped level set from a seed, identically for any thread count.
#include "game/puzzle/LevelSetGenerator.h"

#include "game/puzzle/BlockRelevance.h"
#include "game/puzzle/CanonicalOrder.h"
#include "game/puzzle/ClusterAnalysis.h"
#include "game/puzzle/ClusterClimb.h"
#include "game/puzzle/ClusterIdentity.h"
#include "game/puzzle/ClusterSampler.h"
#include "game/puzzle/Difficulty.h"
#include "game/puzzle/LevelWriter.h"
#include "game/puzzle/Random.h"
#include "game/puzzle/TaskPool.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_set>

namespace gravenix::puzzle {

namespace {

// The work is cut into a fixed number of fixed-size tasks, each with its own seed, and
// merged in task order: that is what makes the result independent of the thread count.
constexpr int kSampleTasks = 32;
constexpr int kClimbTasks = 192;
constexpr int kEliteTasks = 96;
constexpr int kElites = 24;
constexpr int kEliteRounds = 2;
constexpr int kExtraRounds = 3;
constexpr int kExtraTasks = 96;
// Pruned clusters larger than this would make the shipped-set check slow.
constexpr std::size_t kShippedClusterLimit = 150000;

std::uint64_t taskSeed(std::uint64_t seed, int phase, int task) {
  return Random::mix(Random::mix(seed) ^ (std::uint64_t(phase) << 32) ^ std::uint64_t(task));
}

class Stopwatch {
 public:
  double seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Move counts wanted per slot. Easy rises along a gentle power curve so the first
// levels dwell on very short solutions, of which only a handful of distinct ones exist.
std::vector<int> targets(int difficulty) {
  const Difficulty& d = kDifficulties[std::size_t(difficulty)];
  std::vector<int> t;
  if (difficulty == 0) {
    for (int i = 0; i < d.count; ++i)
      t.push_back(int(std::lround(d.minMoves + (d.maxMoves - d.minMoves) * std::pow(double(i) / (d.count - 1), 0.8))));
  } else if (difficulty == 4) {
    // Forty below the top ten: half under 42, half from 42 up, so the median lands at 42+.
    for (int i = 0; i < 20; ++i) t.push_back(38 + i * 4 / 20);
    for (int i = 0; i < 20; ++i) t.push_back(42 + i * 3 / 20);
  } else {
    const int span = d.maxMoves - d.minMoves + 1;
    for (int i = 0; i < d.count; ++i) t.push_back(d.minMoves + i * span / d.count);
  }
  return t;
}

struct Pruned {
  bool ok = false;
  Level level;
  int moves = 0;
  std::size_t clusterSize = 0;
  std::string identity;
};

Pruned prune(const Candidate& c) {
  Pruned p;
  Level level = CanonicalOrder::apply(BlockRelevance::prune(c.level));
  auto a = ClusterAnalysis::analyse(level, kShippedClusterLimit);
  if (!a) return p;
  p.ok = true;
  p.level = std::move(level);
  p.moves = c.moves;
  p.clusterSize = a->size();
  p.identity = ClusterIdentity::of(*a);
  return p;
}

}  // namespace

LevelSet LevelSetGenerator::generate(const GeneratorOptions& options) {
  auto log = [&](const std::string& s) {
    if (options.log) options.log(s);
  };
  Stopwatch clock;
  auto stamp = [&] { return " (" + std::to_string(int(clock.seconds())) + " s)"; };

  std::vector<std::vector<Candidate>> sampled(kSampleTasks);
  TaskPool::run(kSampleTasks, options.threads, [&](int k) {
    sampled[std::size_t(k)] = ClusterSampler::run(taskSeed(options.seed, 1, k), SampleSettings{});
  });
  log("sampled sparse layouts" + stamp());

  ClimbSettings climb;
  climb.iterations = 4000;
  climb.restartAfter = 1500;
  // The hard clusters are small; big ones cost the most to analyse and never pay off.
  climb.stateLimit = 20000;
  std::vector<std::vector<Candidate>> climbed(kClimbTasks);
  TaskPool::run(kClimbTasks, options.threads,
                [&](int k) { climbed[std::size_t(k)] = ClusterClimb::run(taskSeed(options.seed, 2, k), climb); });
  log("climbed from random layouts" + stamp());

  // Merge in task order; the first sighting of a cluster wins.
  std::vector<Candidate> merged;
  std::unordered_set<std::string> seen;
  auto absorb = [&](std::vector<std::vector<Candidate>>& batches) {
    for (auto& batch : batches)
      for (auto& c : batch)
        if (seen.insert(c.identity).second) merged.push_back(std::move(c));
    batches.clear();
  };
  absorb(sampled);
  absorb(climbed);

  // The hardest clusters tend to sit next to other hard ones: climb again from the best so
  // far, twice, the second time from what the first found.
  for (int round = 0; round < kEliteRounds; ++round) {
    std::vector<const Candidate*> ranked;
    for (const Candidate& c : merged) ranked.push_back(&c);
    std::stable_sort(ranked.begin(), ranked.end(), [](const Candidate* a, const Candidate* b) {
      return std::tie(b->moves, b->clusterSize) < std::tie(a->moves, a->clusterSize);
    });
    std::vector<Level> elites;
    for (std::size_t i = 0; i < ranked.size() && int(elites.size()) < kElites; ++i) elites.push_back(ranked[i]->level);
    if (elites.empty()) break;
    std::vector<std::vector<Candidate>> refined(kEliteTasks);
    TaskPool::run(kEliteTasks, options.threads, [&](int k) {
      refined[std::size_t(k)] =
          ClusterClimb::run(taskSeed(options.seed, 3 + round, k), climb, elites[std::size_t(k) % elites.size()]);
    });
    absorb(refined);
    log("climbed from the " + std::to_string(elites.size()) + " hardest clusters (best " +
        std::to_string(ranked.front()->moves) + " moves); " + std::to_string(merged.size()) + " distinct clusters" +
        stamp());
  }

  // Seeds that have not reached the board's maximum by now get a few more rounds of
  // short climbs: the hardest clusters are isolated peaks, reached by one lucky jump from
  // a middling cluster, so many fresh climbs beat longer ones. The rounds depend only on
  // what was found, never on time, so the result stays a function of the seed.
  auto best = [&] {
    int b = -1;
    for (const Candidate& c : merged) b = std::max(b, c.moves);
    return b;
  };
  ClimbSettings quick = climb;
  quick.restartAfter = 300;
  for (int round = 0; round < kExtraRounds && best() < kBoardMaximum; ++round) {
    std::vector<std::vector<Candidate>> extra(kExtraTasks);
    TaskPool::run(kExtraTasks, options.threads, [&](int k) {
      extra[std::size_t(k)] = ClusterClimb::run(taskSeed(options.seed, 10 + round, k), quick);
    });
    absorb(extra);
    log("extra round " + std::to_string(round + 1) + ": best " + std::to_string(best()) + " moves" + stamp());
  }

  // Prune only as many candidates per move count as selection could use.
  std::map<int, int> wanted;
  for (int d = 0; d < 5; ++d)
    for (int t : targets(d)) ++wanted[t];
  std::map<int, int> taken;
  std::vector<const Candidate*> pool;
  for (const Candidate& c : merged) {
    const bool top = c.moves >= 45;
    const int limit = wanted.count(c.moves) ? 3 * wanted[c.moves] + 6 : 6;
    if (top || taken[c.moves] < limit) {
      ++taken[c.moves];
      pool.push_back(&c);
    }
  }
  std::vector<Pruned> pruned(pool.size());
  TaskPool::run(int(pool.size()), options.threads,
                [&](int k) { pruned[std::size_t(k)] = prune(*pool[std::size_t(k)]); });
  log("pruned " + std::to_string(pool.size()) + " candidates" + stamp());

  std::map<int, std::vector<const Pruned*>> byMoves;
  for (const Pruned& p : pruned)
    if (p.ok) byMoves[p.moves].push_back(&p);

  std::unordered_set<std::string> used;
  auto takeAt = [&](int moves) -> const Pruned* {
    auto it = byMoves.find(moves);
    if (it == byMoves.end()) return nullptr;
    for (const Pruned* p : it->second)
      if (used.insert(p->identity).second) return p;
    return nullptr;
  };
  // Nearest available move count inside the band, looking down before up.
  auto take = [&](int moves, int lo, int hi) -> const Pruned* {
    for (int off = 0; off <= hi - lo; ++off) {
      if (moves - off >= lo)
        if (const Pruned* p = takeAt(moves - off)) return p;
      if (off > 0 && moves + off <= hi)
        if (const Pruned* p = takeAt(moves + off)) return p;
    }
    return nullptr;
  };

  LevelSet set;
  std::array<std::vector<const Pruned*>, 5> chosen;
  // Rarest first, so the long solutions are never spent on a duplicate elsewhere.
  for (int d = 4; d >= 0; --d) {
    const Difficulty& diff = kDifficulties[std::size_t(d)];
    const int hi =
        d == 4 ? (byMoves.empty() ? diff.minMoves : std::max(diff.minMoves, byMoves.rbegin()->first)) : diff.maxMoves;
    if (d == 4) {
      for (int i = 0; i < 10; ++i)
        if (const Pruned* p = take(hi, diff.minMoves, hi)) chosen[4].push_back(p);
    }
    for (int t : targets(d))
      if (const Pruned* p = take(t, diff.minMoves, hi)) chosen[std::size_t(d)].push_back(p);
    std::stable_sort(
        chosen[std::size_t(d)].begin(), chosen[std::size_t(d)].end(), [](const Pruned* a, const Pruned* b) {
          return std::tie(a->moves, a->clusterSize, a->identity) < std::tie(b->moves, b->clusterSize, b->identity);
        });
    for (const Pruned* p : chosen[std::size_t(d)]) set[std::size_t(d)].push_back(p->level);
    log(std::string(diff.name) + ": " + std::to_string(set[std::size_t(d)].size()) + " levels" +
        (chosen[std::size_t(d)].empty() ? std::string()
                                        : ", " + std::to_string(chosen[std::size_t(d)].front()->moves) + "-" +
                                              std::to_string(chosen[std::size_t(d)].back()->moves) + " moves"));
  }
  return set;
}

}  // namespace gravenix::puzzle
