// Builds the whole shipped level set from a seed, identically for any thread count.
#include "game/puzzle/LevelSetGenerator.h"

#include "game/puzzle/BlockRelevance.h"
#include "game/puzzle/CanonicalOrder.h"
#include "game/puzzle/ClusterAnalysis.h"
#include "game/puzzle/ClusterClimb.h"
#include "game/puzzle/ClusterIdentity.h"
#include "game/puzzle/ClusterSampler.h"
#include "game/puzzle/DeadBlocks.h"
#include "game/puzzle/Difficulty.h"
#include "game/puzzle/LevelLessons.h"
#include "game/puzzle/LevelParser.h"
#include "game/puzzle/PacingPlan.h"
#include "game/puzzle/PacingRules.h"
#include "game/puzzle/Random.h"
#include "game/puzzle/Solver.h"
#include "game/puzzle/TaskPool.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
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

// The first easy level is the one the tutorial screens and the play tests show: one
// three-long block across the key's path, two moves.
constexpr const char* kFirstLevel =
    R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":3,"y":1,"w":1,"h":3}],"e":{"x":6,"y":3},"w":6,"h":6})";

// Lessons the tutorial levels 2 to 10 must teach, by slot; the rest only need to differ
// from every level before them.
enum class Need { Any, Chain, FarSide, MovesTwice };
constexpr std::array<Need, PacingRules::kTutorial> kTutorialNeeds{
    Need::Any, Need::Chain, Need::FarSide, Need::Any, Need::Any,
    Need::Any, Need::MovesTwice, Need::Any, Need::Any, Need::Any};

// Blocks a level the middle difficulties prefer (easy takes what its short solutions need).
constexpr std::array<int, 4> kBlocksAimed{0, 10, 11, 12};

// Short levels are cheap to read lessons from, and only they can open easy.
constexpr int kLessonMoves = 6;

struct Pruned {
  bool ok = false;
  Level level;
  int moves = 0;
  std::size_t clusterSize = 0;
  std::string identity;
  int dead = 0;
  Lessons lessons;
};

bool meets(const Lessons& l, Need need) {
  switch (need) {
    case Need::Chain:
      return l.chain;
    case Need::FarSide:
      return l.farSide;
    case Need::MovesTwice:
      return l.movesTwice;
    case Need::Any:
      break;
  }
  return true;
}

bool alike(const Pruned& a, const Pruned& b) {
  return a.moves == b.moves && a.level.blocks.size() == b.level.blocks.size() &&
         a.lessons.names() == b.lessons.names();
}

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
  p.dead = int(DeadBlocks::of(p.level).size());
  if (p.moves <= kLessonMoves) p.lessons = LevelLessons::of(p.level);
  return p;
}

Pruned pruneLine(const std::string& line) {
  Level level = LevelParser::parse(line);
  Candidate c{level, Solver::optimalMoves(level), 0, {}};
  Pruned p = prune(c);
  p.level = LevelParser::parse(line);
  return p;
}

}  // namespace

LevelSet LevelSetGenerator::generate(const GeneratorOptions& options) { return select(search(options), options); }

std::vector<Candidate> LevelSetGenerator::search(const GeneratorOptions& options) {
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
  return merged;
}

LevelSet LevelSetGenerator::select(const std::vector<Candidate>& merged, const GeneratorOptions& options) {
  auto log = [&](const std::string& s) {
    if (options.log) options.log(s);
  };
  Stopwatch clock;
  auto stamp = [&] { return " (" + std::to_string(int(clock.seconds())) + " s)"; };

  // Prune only as many candidates per move count as selection could use, with room to
  // prefer boards whose blocks all take part.
  std::map<int, int> wanted;
  for (int d = 0; d < 5; ++d)
    for (int t : PacingPlan::targets(d)) ++wanted[t];
  std::map<int, int> taken;
  std::vector<const Candidate*> pool;
  for (const Candidate& c : merged) {
    const bool top = c.moves >= 45;
    const int limit = wanted.count(c.moves) ? 6 * wanted[c.moves] + 12 : 6;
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

  const Pruned first = pruneLine(kFirstLevel);
  std::unordered_set<std::string> used{first.identity};
  // Fewest blocks that never move first; then the block count the difficulty aims at, so
  // that boards fill up from one difficulty to the next. Expert has few clusters to choose
  // from, so it takes the fullest. Ties keep the search order.
  auto better = [](int difficulty, const Pruned* a, const Pruned* b) {
    const bool aDead = a->dead > PacingRules::kMaxDeadBlocks, bDead = b->dead > PacingRules::kMaxDeadBlocks;
    if (aDead != bDead) return bDead;
    if (a->dead != b->dead) return a->dead < b->dead;
    const int na = int(a->level.blocks.size()), nb = int(b->level.blocks.size());
    if (difficulty == 4) return na > nb;
    if (difficulty > 0) return std::abs(na - kBlocksAimed[std::size_t(difficulty)]) <
                               std::abs(nb - kBlocksAimed[std::size_t(difficulty)]);
    return false;
  };
  auto takeAt = [&](int difficulty, int moves, const std::function<bool(const Pruned&)>& fits) -> const Pruned* {
    auto it = byMoves.find(moves);
    if (it == byMoves.end()) return nullptr;
    const Pruned* best = nullptr;
    for (const Pruned* p : it->second)
      if (!used.count(p->identity) && fits(*p) && (!best || better(difficulty, p, best))) best = p;
    if (best) used.insert(best->identity);
    return best;
  };
  // Nearest available move count inside the band, looking down before up.
  auto take = [&](int difficulty, int moves, int lo, int hi,
                  const std::function<bool(const Pruned&)>& fits) -> const Pruned* {
    for (int off = 0; off <= hi - lo; ++off) {
      if (moves - off >= lo)
        if (const Pruned* p = takeAt(difficulty, moves - off, fits)) return p;
      if (off > 0 && moves + off <= hi)
        if (const Pruned* p = takeAt(difficulty, moves + off, fits)) return p;
    }
    return nullptr;
  };
  auto anything = [](const Pruned&) { return true; };

  LevelSet set;
  // Rarest first, so the long solutions are never spent on a duplicate elsewhere.
  for (int d = 4; d >= 0; --d) {
    const Difficulty& diff = kDifficulties[std::size_t(d)];
    const int hi =
        d == 4 ? (byMoves.empty() ? diff.minMoves : std::max(diff.minMoves, byMoves.rbegin()->first)) : diff.maxMoves;
    const std::vector<int> plan = PacingPlan::targets(d);
    std::vector<const Pruned*> chosen;
    for (std::size_t i = 0; i < plan.size(); ++i) {
      const Pruned* p = nullptr;
      if (d == 0 && i == 0) {
        p = &first;
      } else if (d == 0 && i < std::size_t(PacingRules::kTutorial)) {
        const Need need = kTutorialNeeds[i];
        auto fits = [&](const Pruned& c) {
          if (!meets(c.lessons, need)) return false;
          for (const Pruned* q : chosen)
            if (alike(*q, c)) return false;
          return true;
        };
        p = takeAt(d, plan[i], fits);
        if (!p) log("easy level " + std::to_string(i + 1) + ": no level teaches what this slot needs");
      }
      if (!p) p = take(d, plan[i], diff.minMoves, hi, anything);
      if (p) chosen.push_back(p);
    }
    int misses = 0;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
      set[std::size_t(d)].push_back(chosen[i]->level);
      misses += i < plan.size() && chosen[i]->moves != plan[i];
    }
    log(std::string(diff.name) + ": " + std::to_string(set[std::size_t(d)].size()) + " levels, " +
        std::to_string(misses) + " off their planned move count");
  }
  return set;
}

}  // namespace gravenix::puzzle
