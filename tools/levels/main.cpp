// Entry point of gravenix-levels: generate, solve and check the shipped level set.
#include "game/puzzle/DailySet.h"
#include "game/puzzle/DailySetChecker.h"
#include "game/puzzle/DailySetGenerator.h"
#include "game/puzzle/LevelParser.h"
#include "game/puzzle/LevelWriter.h"
#include "game/puzzle/LevelSetChecker.h"
#include "game/puzzle/LevelSetFiles.h"
#include "game/puzzle/LevelSetGenerator.h"
#include "game/puzzle/LevelValidator.h"
#include "game/puzzle/Solver.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

using namespace gravenix::puzzle;

namespace {

int usage() {
  std::cerr << "usage: gravenix-levels generate [--seed N] [--threads N] [--out DIR]\n"
               "       gravenix-levels solve '<level line>'\n"
               "       gravenix-levels check [DIR]\n"
               "       gravenix-levels daily [--seed N] [--threads N] [DIR]\n"
               "       gravenix-levels check-daily [DIR]\n";
  return 2;
}

int solve(const std::string& line) {
  Level level = LevelParser::parse(line);
  auto problems = LevelValidator::validate(level);
  for (const auto& p : problems) std::cerr << "invalid: " << p << "\n";
  if (!problems.empty()) return 1;
  Solution s = Solver::solve(level);
  if (s.gaveUp) {
    // Its own exit code: "unknown" must not read as "no solution" to a script.
    std::cout << "gave up after " << s.explored << " positions\n";
    return 3;
  }
  if (!s.solvable) {
    std::cout << "no solution\n";
    return 1;
  }
  std::cout << s.moves.size() << " moves\n";
  // One move per line: block index, then signed distance (positive is right or up).
  for (const Move& m : s.moves) std::cout << m.block << ' ' << (m.distance > 0 ? "+" : "") << m.distance << "\n";
  return 0;
}

// Strict so that a typo in a seed cannot silently generate some other set.
bool number(const std::string& text, std::uint64_t& out) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 19) return false;
  out = std::stoull(text);
  return true;
}

int generate(const std::vector<std::string>& args) {
  GeneratorOptions options;
  std::string out = "assets/gravenix";
  // Options come in pairs: a name and its value.
  for (std::size_t i = 1; i < args.size(); i += 2) {
    std::uint64_t value = 0;
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--seed" && hasValue && number(args[i + 1], value)) {
      options.seed = value;
    } else if (args[i] == "--threads" && hasValue && number(args[i + 1], value) && value <= 1024) {
      options.threads = int(value);
    } else if (args[i] == "--out" && hasValue) {
      out = args[i + 1];
    } else {
      return usage();
    }
  }
  auto start = std::chrono::steady_clock::now();
  options.log = [](const std::string& line) { std::cerr << line << std::endl; };
  LevelSet set = LevelSetGenerator::generate(options);
  LevelSetFiles::write(out, set);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cerr << "wrote " << out << " in " << int(seconds) << " s\n";
  return 0;
}

int check(const std::string& dir) {
  CheckReport report = LevelSetChecker::check(dir);
  for (const auto& line : report.summary) std::cout << line << "\n";
  for (const auto& f : report.failures) std::cerr << "FAIL " << f << "\n";
  if (!report.ok()) std::cerr << report.failures.size() << " problems\n";
  return report.ok() ? 0 : 1;
}

// The days are built against the shipped levels in the same folder, so none repeats one of them.
int daily(const std::vector<std::string>& args) {
  DailyOptions options;
  std::string dir = "assets/gravenix";
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::uint64_t value = 0;
    if (args[i] == "--seed" && i + 1 < args.size() && number(args[i + 1], value)) {
      options.seed = value, ++i;
    } else if (args[i] == "--threads" && i + 1 < args.size() && number(args[i + 1], value) && value <= 1024) {
      options.threads = int(value), ++i;
    } else if (i + 1 == args.size() && args[i].rfind("--", 0) != 0) {
      dir = args[i];
    } else {
      return usage();
    }
  }
  options.log = [](const std::string& line) { std::cerr << line << std::endl; };
  options.shipped = DailySetChecker::shippedIdentities(dir, options.threads);
  if (options.shipped.empty()) {
    std::cerr << "no shipped levels in " << dir << "\n";
    return 1;
  }
  auto days = DailySetGenerator::generate(options);
  std::ofstream out(DailySet::path(dir), std::ios::binary);
  for (const Level& l : days) out << LevelWriter::write(l) << "\n";
  if (!out) {
    std::cerr << "cannot write " << DailySet::path(dir) << "\n";
    return 1;
  }
  return days.size() == std::size_t(DailySet::kCount) ? 0 : 1;
}

int checkDaily(const std::string& dir) {
  CheckReport report = DailySetChecker::check(dir);
  for (const auto& line : report.summary) std::cout << line << "\n";
  for (const auto& f : report.failures) std::cerr << "FAIL " << f << "\n";
  return report.ok() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  try {
    if (args[0] == "solve" && args.size() == 2) return solve(args[1]);
    if (args[0] == "generate") return generate(args);
    if (args[0] == "daily") return daily(args);
    if (args[0] == "check-daily" && args.size() <= 2)
      return checkDaily(args.size() == 2 ? args[1] : "assets/gravenix");
    if (args[0] == "check" && args.size() <= 2) return check(args.size() == 2 ? args[1] : "assets/gravenix");
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << "\n";
    return 1;
  }
  return usage();
}
