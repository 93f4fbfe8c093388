// Builds the whole shipped level set from a seed, identically for any thread count.
#pragma once

#include "game/puzzle/Candidate.h"
#include "game/puzzle/LevelSet.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gravenix::puzzle {

struct GeneratorOptions {
  std::uint64_t seed = 1;
  // <= 0: one per hardware thread. Only speed depends on it, never the result.
  int threads = 0;
  std::function<void(const std::string&)> log;
};

class LevelSetGenerator {
 public:
  static LevelSet generate(const GeneratorOptions& options);

  // The two halves of generate: the search for distinct clusters, hardest start each, in a
  // fixed order; then the choice of the shipped levels from them.
  static std::vector<Candidate> search(const GeneratorOptions& options);
  static LevelSet select(const std::vector<Candidate>& found, const GeneratorOptions& options);
};

}  // namespace gravenix::puzzle
