// Fuzz harness: a level line is parsed, validated and, when valid, solved under a small search bound.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "game/puzzle/LevelParser.h"
#include "game/puzzle/LevelValidator.h"
#include "game/puzzle/PackedBoard.h"
#include "game/puzzle/Solver.h"

using namespace gravenix::puzzle;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  Level level;
  try {
    level = LevelParser::parse(line);
  } catch (const std::invalid_argument&) {
    return 0;  // the parser's documented answer to a broken line
  }
  if (!LevelValidator::validate(level).empty()) return 0;
  if (level.width > PackedBoard<std::uint64_t>::kMaxSide || level.height > PackedBoard<std::uint64_t>::kMaxSide)
    return 0;
  // Small bounds keep each run short; reaching them must answer "gave up", never fail.
  SolverLimits limits;
  limits.maxPositions = 20000;
  limits.maxBytes = std::size_t(4) << 20;
  Solution s = Solver::solve(level, limits);
  if (s.solvable && s.gaveUp) std::terminate();
  return 0;
}
