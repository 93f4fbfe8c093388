// Verifies the five level resources against every rule the shipped set promises.
#pragma once

#include <string>
#include <vector>

namespace gravenix::puzzle {

struct CheckReport {
  std::vector<std::string> failures;
  // One line per difficulty with its move-count range, then the hardest level found.
  std::vector<std::string> summary;
  int hardest = -1;

  bool ok() const { return failures.empty(); }
};

class LevelSetChecker {
 public:
  static CheckReport check(const std::string& dir, int threads = 0);
};

}  // namespace gravenix::puzzle
