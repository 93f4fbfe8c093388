// The search runs on its own thread (or, without threads, at once within a frame's time); its answer is
// taken up by Update on the main thread, or dropped.
#include "game/editor/SolverVerdict.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/localize/Localize.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "game/puzzle/LevelParser.h"

namespace gravenix {

GX_REGISTER(SolverVerdict) { t.field("budgetBytes", &SolverVerdict::budgetBytes); }

std::string SolverVerdict::describe(const puzzle::BoundedVerdict& v) {
  using O = puzzle::BoundedVerdict::Outcome;
  switch (v.outcome) {
    case O::Solved:
      // The key block already stands on the exit cell.
      if (v.moves == 0) return gx::Localize::text("AlreadySolved");
      return v.moves == 1 ? gx::Localize::text("SolvableInOne")
                          : gx::Localize::format("SolvableIn", {std::to_string(v.moves)});
    case O::Unsolvable:
      return gx::Localize::text("Unsolvable");
    case O::OverBudget:
      return gx::Localize::text("TooManyPositions");
    case O::Invalid:
      // The problem itself is the level checker's own English diagnosis.
      return gx::Localize::format("NotValidLevel", {v.problem});
    case O::Stopped:
      return "";
  }
  return "";
}

void SolverVerdict::show(const std::string& text) {
  if (auto* t = GetComponent<gx::Text>()) t->setText(text);
}

// The old search is told to stop and left to finish on its own: it owns its level and its answer, so
// nothing waits for it on the main thread and nothing it does can reach this component.
void SolverVerdict::stopWorker() {
  if (worker_.joinable()) {
    worker_.request_stop();
    worker_.detach();
  }
  job_.reset();
}

void SolverVerdict::check(const gx::Json& level) {
  stopWorker();
  if (level.is_null()) {
    show("");
    return;
  }
  puzzle::Level parsed;
  try {
    parsed = puzzle::LevelParser::read(level);
  } catch (const std::invalid_argument& e) {
    gx::Log::error(std::string("SolverVerdict: the editor's level does not parse: ") + e.what());
    show("");
    return;
  }
  show(gx::Localize::text("Solving"));
  auto job = std::make_shared<Job>();
  job_ = job;
  std::size_t budget = budgetBytes > 0 ? static_cast<std::size_t>(budgetBytes) : 0;
  if (!threaded) {
    // No thread to start: the search runs here, cut short by a deadline within one frame's time.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kUnthreadedBudgetMs);
    job->verdict = puzzle::BoundedSolver::solve(parsed, budget, std::stop_token{}, deadline);
    job->done.store(true, std::memory_order_release);
    return;
  }
  worker_ = std::jthread([job, parsed = std::move(parsed), budget](std::stop_token stop) {
    job->verdict = puzzle::BoundedSolver::solve(parsed, budget, stop, std::chrono::steady_clock::time_point::max());
    job->done.store(true, std::memory_order_release);
  });
}

void SolverVerdict::Update() {
  if (!job_ || !job_->done.load(std::memory_order_acquire)) return;
  auto job = std::move(job_);
  if (worker_.joinable()) worker_.join();  // it has already stored its answer
  show(describe(job->verdict));
}

void SolverVerdict::OnDestroy() { stopWorker(); }

}  // namespace gravenix
