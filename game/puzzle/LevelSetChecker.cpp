// Verifies the five level resources against every rule the shipped set promises.
#include "game/puzzle/LevelSetChecker.h"

#include "game/puzzle/BlockRelevance.h"
#include "game/puzzle/CanonicalOrder.h"
#include "game/puzzle/ClusterAnalysis.h"
#include "game/puzzle/ClusterIdentity.h"
#include "game/puzzle/DeadBlocks.h"
#include "game/puzzle/Difficulty.h"
#include "game/puzzle/LevelParser.h"
#include "game/puzzle/LevelSetFiles.h"
#include "game/puzzle/LevelValidator.h"
#include "game/puzzle/PacingRules.h"
#include "game/puzzle/RandomLayout.h"
#include "game/puzzle/TaskPool.h"

#include <algorithm>
#include <map>

namespace gravenix::puzzle {

namespace {

struct Entry {
  int difficulty = 0;
  int index = 0;  // 1-based within its file
  std::string line;
  // Filled by the analysis.
  bool analysed = false;
  int moves = -1;
  std::string identity;
  PacedLevel paced;
  std::vector<std::string> failures;
};

std::string where(const Entry& e) {
  return std::string(kDifficulties[std::size_t(e.difficulty)].name) + " level " + std::to_string(e.index);
}

void analyseLine(Entry& e) {
  Level level;
  try {
    level = LevelParser::parse(e.line);
  } catch (const std::exception& ex) {
    e.failures.push_back(where(e) + ": " + ex.what());
    return;
  }
  auto problems = LevelValidator::validate(level);
  for (const auto& p : problems) e.failures.push_back(where(e) + ": " + p);
  if (!problems.empty()) return;
  // The analysis below is sized for the shipped board; another size is failure enough.
  if (level.width != RandomLayout::kSide || level.height != RandomLayout::kSide) {
    e.failures.push_back(where(e) + ": board must be 6x6");
    return;
  }
  if (level.blocks[0].y != RandomLayout::kKeyRow)
    e.failures.push_back(where(e) + ": key block must be on row " + std::to_string(RandomLayout::kKeyRow));
  if (level.won()) e.failures.push_back(where(e) + ": key block already on the exit");

  auto a = ClusterAnalysis::analyse(CanonicalOrder::apply(level));
  e.moves = *a->distanceOf(CanonicalOrder::apply(level));
  e.identity = ClusterIdentity::of(*a);
  e.analysed = true;
  if (e.moves < 0) {
    e.failures.push_back(where(e) + ": cannot be solved");
    return;
  }
  for (int b : BlockRelevance::idleBlocks(level))
    e.failures.push_back(where(e) + ": removing block " + std::to_string(b) + " leaves the optimal move count at " +
                         std::to_string(e.moves));
  e.paced.moves = e.moves;
  e.paced.blocks = int(level.blocks.size());
  e.paced.deadBlocks = int(DeadBlocks::of(level).size());
  if (e.difficulty == 0 && e.index <= PacingRules::kTutorial) e.paced.lessons = LevelLessons::of(level);
}

// One bad line is reported as that line's failure; it never stops the check of the others.
void analyse(Entry& e) {
  try {
    analyseLine(e);
  } catch (const std::exception& ex) {
    e.analysed = false;
    e.failures.push_back(where(e) + ": cannot be analysed: " + ex.what());
  }
}

std::string range(const std::vector<const Entry*>& list) {
  int lo = 1 << 30, hi = -1;
  for (const Entry* e : list) {
    lo = std::min(lo, e->moves);
    hi = std::max(hi, e->moves);
  }
  return hi < 0 ? "no levels" : std::to_string(lo) + "-" + std::to_string(hi) + " moves";
}

}  // namespace

CheckReport LevelSetChecker::check(const std::string& dir, int threads) {
  CheckReport report;
  std::vector<Entry> entries;
  for (int d = 0; d < 5; ++d) {
    const Difficulty& diff = kDifficulties[std::size_t(d)];
    const std::string file = LevelSetFiles::path(dir, d);
    std::string text;
    try {
      text = LevelSetFiles::readText(dir, d);
    } catch (const std::exception& ex) {
      report.failures.push_back(ex.what());
      continue;
    }
    if (text.empty() || text.back() != '\n')
      report.failures.push_back(file + ": must end with a newline after the last level");
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].empty() || lines[i].find('\r') != std::string::npos) {
        report.failures.push_back(file + ": line " + std::to_string(i + 1) + " is empty or has a carriage return");
        continue;
      }
      Entry e;
      e.difficulty = d;
      e.index = int(i + 1);
      e.line = lines[i];
      entries.push_back(std::move(e));
    }
    if (int(lines.size()) != diff.count)
      report.failures.push_back(file + ": " + std::to_string(lines.size()) + " lines, expected " +
                                std::to_string(diff.count));
  }

  TaskPool::run(int(entries.size()), threads, [&](int k) { analyse(entries[std::size_t(k)]); });

  std::map<std::string, const Entry*> clusters;
  std::array<std::vector<const Entry*>, 5> byDifficulty;
  for (const Entry& e : entries) {
    for (const auto& f : e.failures) report.failures.push_back(f);
    if (!e.analysed || e.moves < 0) continue;
    auto [it, fresh] = clusters.emplace(e.identity, &e);
    if (!fresh) report.failures.push_back(where(e) + ": same cluster as " + where(*it->second));
    byDifficulty[std::size_t(e.difficulty)].push_back(&e);
    report.hardest = std::max(report.hardest, e.moves);
  }

  for (int d = 0; d < 5; ++d) {
    const Difficulty& diff = kDifficulties[std::size_t(d)];
    const auto& list = byDifficulty[std::size_t(d)];
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Entry& e = *list[i];
      if (e.moves < diff.minMoves || e.moves > diff.maxMoves)
        report.failures.push_back(where(e) + ": " + std::to_string(e.moves) + " moves, outside " + diff.name +
                                  "'s band");
    }
    if (d == 0) {
      for (std::size_t i = 0; i < list.size(); ++i) {
        if (i < 30 && list[i]->moves > 6)
          report.failures.push_back(where(*list[i]) + ": the first 30 easy levels need at most 6 moves");
        if (i > 0 && list[i]->moves > list[i - 1]->moves + 1)
          report.failures.push_back(where(*list[i]) + ": jumps from " + std::to_string(list[i - 1]->moves) + " to " +
                                    std::to_string(list[i]->moves) + " moves");
      }
    }
    if (d == 4 && !list.empty()) {
      std::vector<int> moves;
      for (const Entry* e : list) moves.push_back(e->moves);
      std::vector<int> sorted = moves;
      std::sort(sorted.begin(), sorted.end());
      const std::size_t n = sorted.size();
      const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
      if (median < 42) report.failures.push_back("expert median is " + std::to_string(median) + ", below 42");
      for (std::size_t i = n >= 10 ? n - 10 : 0; i < n; ++i)
        if (moves[i] < 45) report.failures.push_back(where(*list[i]) + ": the last ten expert levels need 45+ moves");
      if (moves.back() != kBoardMaximum)
        report.failures.push_back("the last expert level needs " + std::to_string(moves.back()) +
                                  " moves, not the board's maximum of " + std::to_string(kBoardMaximum));
    }
    report.summary.push_back(std::string(diff.name) + ": " + std::to_string(list.size()) + " levels, " + range(list));
  }
  // The pacing is judged on the files as they stand; a broken line would only shift the
  // level numbers of every message after it.
  std::array<std::vector<PacedLevel>, 5> paced;
  bool whole = true;
  for (int d = 0; d < 5; ++d) {
    whole = whole && int(byDifficulty[std::size_t(d)].size()) == kDifficulties[std::size_t(d)].count;
    for (const Entry* e : byDifficulty[std::size_t(d)]) paced[std::size_t(d)].push_back(e->paced);
  }
  if (whole)
    for (auto& f : PacingRules::check(paced)) report.failures.push_back(std::move(f));
  else
    report.failures.push_back("pacing not checked: a difficulty is missing levels");
  report.summary.push_back("hardest level: " + std::to_string(report.hardest) + " moves");
  return report;
}

}  // namespace gravenix::puzzle
