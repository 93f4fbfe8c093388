// Tells under the editor's level line whether the level can be solved, and in how many moves at best.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "engine/platform/Platform.h"
#include "game/puzzle/BoundedSolver.h"

namespace gx {
class Text;
}

namespace gravenix {

class SolverVerdict : public gx::Component {
 public:
  // Positions the search may keep; bigger searches are answered as too large rather than stall.
  long budgetBytes = static_cast<long>(puzzle::BoundedSolver::kDefaultBudgetBytes);
  // Where there are no threads the search runs inside a frame and gives up after this long; with the
  // position table's last doubling, which cannot be cut short, it stays under 10 ms in the browser.
  static constexpr int kUnthreadedBudgetMs = 6;
  // Whether the search gets a thread of its own; the platform decides, a test may choose the other road.
  bool threaded = gx::Platform::hasThreads();

  // Starts solving the level (a level node; null clears the verdict). An earlier search still running
  // is stopped and its answer dropped.
  void check(const gx::Json& level);
  // The text an answer shows.
  static std::string describe(const puzzle::BoundedVerdict& v);
  bool busy() const { return job_ != nullptr; }

  void Update() override;
  void OnDestroy() override;

 private:
  struct Job {
    std::atomic<bool> done{false};
    puzzle::BoundedVerdict verdict;
  };
  void show(const std::string& text);
  void stopWorker();
  std::shared_ptr<Job> job_;
  std::jthread worker_;
};

}  // namespace gravenix
