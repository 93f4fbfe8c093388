// The ask is kept for the main thread alone; only the waker is read from other threads.
#include "engine/core/WakeTime.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Engine.h"

namespace gx {

namespace {
double soonest = WakeTime::kNever;
std::atomic<void (*)()> wakerFn{nullptr};
}  // namespace

void WakeTime::within(double seconds) { soonest = std::min(soonest, std::max(seconds, 0.0)); }

void WakeTime::withinGameTime(double seconds) {
  const double scale = Time::timeScale();
  if (scale > 0) within(seconds / scale);
}

double WakeTime::take() {
  double s = soonest;
  soonest = kNever;
  return s;
}

void WakeTime::now() {
  if (auto* w = wakerFn.load()) w();
}

void WakeTime::setWaker(void (*waker)()) { wakerFn.store(waker); }

}  // namespace gx
