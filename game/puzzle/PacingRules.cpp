// The pacing a shipped level set promises: waves, breathers, a gentle start and growing boards.
#include "game/puzzle/PacingRules.h"

#include "game/puzzle/Difficulty.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <tuple>

namespace gravenix::puzzle {

namespace {

std::string at(const std::string& name, std::size_t i) { return name + " level " + std::to_string(i + 1); }

double median(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

std::string figure(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

void tutorial(const std::vector<PacedLevel>& easy, std::vector<std::string>& out) {
  const std::size_t n = std::min<std::size_t>(easy.size(), PacingRules::kTutorial);
  std::set<int> counts;
  Lessons taught;
  for (std::size_t i = 0; i < n; ++i) {
    const PacedLevel& a = easy[i];
    counts.insert(a.blocks);
    taught.longBlocker |= a.lessons.longBlocker;
    taught.farSide |= a.lessons.farSide;
    taught.movesTwice |= a.lessons.movesTwice;
    taught.chain |= a.lessons.chain;
    for (std::size_t j = 0; j < i; ++j) {
      const PacedLevel& b = easy[j];
      if (std::tie(a.moves, a.blocks) == std::tie(b.moves, b.blocks) && a.lessons.names() == b.lessons.names())
        out.push_back(at("easy", i) + ": plays like easy level " + std::to_string(j + 1) +
                      " (same moves, blocks and lessons)");
    }
  }
  if (n < std::size_t(PacingRules::kTutorial)) return;
  if (counts.size() < 3) out.push_back("the first 10 easy levels use fewer than 3 different block counts");
  const Lessons all{true, true, true, true};
  for (const std::string& lesson : all.names()) {
    const auto names = taught.names();
    if (std::find(names.begin(), names.end(), lesson) == names.end())
      out.push_back("no level among the first 10 easy levels teaches the " + lesson);
  }
}

}  // namespace

std::vector<std::string> PacingRules::checkWaves(const std::string& name, const std::vector<int>& moves) {
  std::vector<std::string> out;
  const std::size_t n = moves.size();
  std::size_t run = 1;
  // The last level before the one being looked at that was lighter than its predecessor.
  std::size_t lastBreather = 0;
  for (std::size_t i = 1; i < n; ++i) {
    run = moves[i] == moves[i - 1] ? run + 1 : 1;
    if (run == std::size_t(kMaxRun) + 1)
      out.push_back(at(name, i) + ": " + std::to_string(run) + " levels in a row at " + std::to_string(moves[i]) +
                    " moves");
    if (moves[i] < moves[i - 1]) lastBreather = i;
    if (i - lastBreather == std::size_t(kBreatherEvery))
      out.push_back(at(name, i) + ": " + std::to_string(kBreatherEvery) + " levels without a lighter one");
  }
  if (n >= std::size_t(kWindow)) {
    double previous = 0, first = 0;
    for (std::size_t i = 0; i + kWindow <= n; ++i) {
      const double m = median(std::vector<int>(moves.begin() + long(i), moves.begin() + long(i + kWindow)));
      if (i == 0) first = m;
      if (i > 0 && m < previous)
        out.push_back(at(name, i + kWindow - 1) + ": the median of the last " + std::to_string(kWindow) +
                      " levels falls from " + figure(previous) + " to " + figure(m));
      previous = m;
    }
    if (previous <= first)
      out.push_back(name + ": the moving median does not rise (" + figure(first) + " to " + figure(previous) + ")");
  }
  return out;
}

std::vector<std::string> PacingRules::check(const std::array<std::vector<PacedLevel>, 5>& set) {
  std::vector<std::string> out;
  double previousMean = 0;
  for (int d = 0; d < 5; ++d) {
    const std::string name = kDifficulties[std::size_t(d)].name;
    const auto& levels = set[std::size_t(d)];
    std::vector<int> moves;
    double blocks = 0;
    for (const PacedLevel& l : levels) {
      moves.push_back(l.moves);
      blocks += l.blocks;
    }
    for (auto& f : checkWaves(name, moves)) out.push_back(std::move(f));

    for (std::size_t i = d == 0 ? std::size_t(kTutorial) : 0; i < levels.size(); ++i)
      if (levels[i].deadBlocks > kMaxDeadBlocks)
        out.push_back(at(name, i) + ": " + std::to_string(levels[i].deadBlocks) +
                      " blocks never move in a shortest solution (at most " + std::to_string(kMaxDeadBlocks) + ")");

    if (levels.empty()) continue;
    const double mean = blocks / double(levels.size());
    if (d > 0 && mean <= previousMean)
      out.push_back(name + ": " + figure(mean) + " blocks a level on average, not more than the " +
                    kDifficulties[std::size_t(d - 1)].name + " levels' " + figure(previousMean));
    previousMean = mean;

    if (d == 0) {
      tutorial(levels, out);
      auto peak = [&](std::size_t count) {
        int p = 0;
        for (std::size_t i = 0; i < std::min(count, moves.size()); ++i) p = std::max(p, moves[i]);
        return p;
      };
      if (moves.size() >= 20 && peak(20) < 6) out.push_back("easy does not reach 6 moves by level 20");
      if (moves.size() >= 60 && peak(60) < 9) out.push_back("easy does not reach 9 moves by level 60");
    }
  }
  return out;
}

}  // namespace gravenix::puzzle
