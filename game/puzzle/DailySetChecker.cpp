// Checks daily.txt line by line, then across lines and against the shipped set.
#include "game/puzzle/DailySetChecker.h"

#include "game/puzzle/BlockRelevance.h"
#include "game/puzzle/CanonicalOrder.h"
#include "game/puzzle/ClusterAnalysis.h"
#include "game/puzzle/ClusterIdentity.h"
#include "game/puzzle/DailySet.h"
#include "game/puzzle/LevelParser.h"
#include "game/puzzle/LevelSetFiles.h"
#include "game/puzzle/LevelValidator.h"
#include "game/puzzle/RandomLayout.h"
#include "game/puzzle/TaskPool.h"

#include <fstream>
#include <map>
#include <sstream>

namespace gravenix::puzzle {

namespace {

struct Day {
  std::string line;
  int moves = -1;
  std::string identity;
  std::vector<std::string> problems;
};

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The identity of a valid level's cluster; empty when the line is no analysable level.
std::string identityOf(const std::string& line, int* moves = nullptr) {
  Level level = CanonicalOrder::apply(LevelParser::parse(line));
  if (!LevelValidator::validate(level).empty()) return {};
  auto a = ClusterAnalysis::analyse(level);
  if (moves) *moves = a->distanceOf(level).value_or(-1);
  return ClusterIdentity::of(*a);
}

void examine(Day& d) {
  try {
    Level level = LevelParser::parse(d.line);
    for (const auto& p : LevelValidator::validate(level)) d.problems.push_back(p);
    if (!d.problems.empty()) return;
    if (level.width != RandomLayout::kSide || level.height != RandomLayout::kSide || level.blocks[0].y != RandomLayout::kKeyRow) {
      d.problems.push_back("not a 6x6 board with the key on its row");
      return;
    }
    d.identity = identityOf(d.line, &d.moves);
    if (d.moves < DailySet::kMinMoves || d.moves > DailySet::kMaxMoves)
      d.problems.push_back(std::to_string(d.moves) + " moves, outside " + std::to_string(DailySet::kMinMoves) + "-" +
                           std::to_string(DailySet::kMaxMoves));
    if (!BlockRelevance::idleBlocks(level).empty()) d.problems.push_back("has a block that does not matter");
  } catch (const std::exception& e) {
    d.problems.push_back(e.what());
  }
}

}  // namespace

std::unordered_set<std::string> DailySetChecker::shippedIdentities(const std::string& dir, int threads) {
  std::vector<std::string> lines;
  for (int d = 0; d < 5; ++d) {
    try {
      for (auto& l : splitLines(LevelSetFiles::readText(dir, d)))
        if (!l.empty()) lines.push_back(l);
    } catch (const std::exception&) {
      // A missing file is the level check's failure to report; here it only holds nothing.
    }
  }
  std::vector<std::string> ids(lines.size());
  TaskPool::run(int(lines.size()), threads, [&](int k) {
    try {
      ids[std::size_t(k)] = identityOf(lines[std::size_t(k)]);
    } catch (const std::exception&) {
    }
  });
  std::unordered_set<std::string> out(ids.begin(), ids.end());
  out.erase(std::string());
  return out;
}

CheckReport DailySetChecker::check(const std::string& dir, int threads) {
  CheckReport report;
  const std::string file = DailySet::path(dir);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    report.failures.push_back(file + ": cannot be read");
    return report;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.empty() || text.back() != '\n') report.failures.push_back(file + ": must end with a newline");
  std::vector<Day> days;
  for (auto& l : splitLines(text)) days.push_back(Day{l, -1, {}, {}});
  if (int(days.size()) != DailySet::kCount)
    report.failures.push_back(file + ": " + std::to_string(days.size()) + " days, expected " +
                              std::to_string(DailySet::kCount));
  TaskPool::run(int(days.size()), threads, [&](int k) { examine(days[std::size_t(k)]); });

  const auto shipped = shippedIdentities(dir, threads);
  std::map<std::string, std::size_t> firstDay;
  std::map<int, int> perMoves;
  for (std::size_t i = 0; i < days.size(); ++i) {
    const std::string where = "day " + std::to_string(i + 1) + ": ";
    for (const auto& p : days[i].problems) report.failures.push_back(where + p);
    if (days[i].identity.empty()) continue;
    ++perMoves[days[i].moves];
    if (shipped.count(days[i].identity)) report.failures.push_back(where + "same cluster as a shipped level");
    auto [it, fresh] = firstDay.emplace(days[i].identity, i);
    if (!fresh) report.failures.push_back(where + "same cluster as day " + std::to_string(it->second + 1));
  }
  std::string spread;
  for (auto [m, n] : perMoves) spread += " " + std::to_string(m) + ":" + std::to_string(n);
  report.summary.push_back("daily: " + std::to_string(days.size()) + " days, moves:days" + spread);
  return report;
}

}  // namespace gravenix::puzzle
