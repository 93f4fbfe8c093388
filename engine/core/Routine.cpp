// Scheduling of owned routines: frame, end-of-frame, game-time, real-time and condition waits.
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace gx {

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::error(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::error("Routine stopped by an unknown exception");
  }
}

struct RoutineScheduler::Task {
  int id = 0;
  bool hasOwner = false;
  const Component* owner = nullptr;
  std::weak_ptr<const void> ownerToken;
  Routine root;
  std::coroutine_handle<> leaf;
  WaitKind kind = WaitKind::None;
  double until = 0;
  long frame = 0;
  std::function<bool()> pred;
  bool dead = false;
  bool ownerGone() const { return hasOwner && ownerToken.expired(); }
};

namespace {
// The routine being resumed right now; a wait attaches to it. A routine started from inside another
// saves and restores the outer one around its own run.
thread_local void* tlsCurrent = nullptr;
thread_local double tlsGameTime = 0, tlsRealTime = 0;
thread_local long tlsFrame = 0;
}  // namespace

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() {
  stopAll();
  tasks_.clear();
}

int RoutineScheduler::start(Component* owner, Routine r) {
  if (r.done()) return 0;
  auto t = std::make_unique<Task>();
  t->id = nextId_++;
  if (owner) {
    t->hasOwner = true;
    t->owner = owner;
    t->ownerToken = owner->lifetime();
  }
  t->leaf = r.handle();
  t->root = std::move(r);
  Task& ref = *t;
  tasks_.push_back(std::move(t));
  resume(ref);
  int id = ref.id;
  if (!sweeping_ && running_.empty()) sweep();
  return id;
}

void RoutineScheduler::resume(Task& t) {
  if (t.dead || t.ownerGone()) {
    t.dead = true;
    return;
  }
  t.kind = WaitKind::None;
  running_.push_back(&t);
  void* saved = tlsCurrent;
  tlsCurrent = &t;
  t.leaf.resume();
  tlsCurrent = saved;
  running_.pop_back();
  if (t.root.done() || t.kind == WaitKind::None) t.dead = true;
}

void RoutineScheduler::suspendCurrent(std::coroutine_handle<> leaf, WaitKind kind, double seconds,
                                      std::function<bool()> pred) {
  if (!tlsCurrent) return;
  auto* t = static_cast<Task*>(tlsCurrent);
  t->leaf = leaf;
  t->kind = kind;
  t->frame = tlsFrame;
  t->pred = std::move(pred);
  if (kind == WaitKind::GameSeconds) t->until = tlsGameTime + seconds;
  if (kind == WaitKind::RealSeconds) t->until = tlsRealTime + seconds;
}

void RoutineScheduler::stop(int id) {
  for (auto& t : tasks_)
    if (t->id == id) t->dead = true;
  if (running_.empty()) sweep();
}

void RoutineScheduler::stopOwner(const Component* owner) {
  for (auto& t : tasks_)
    if (t->hasOwner && t->owner == owner) t->dead = true;
  if (running_.empty()) sweep();
}

void RoutineScheduler::stopAll() {
  for (auto& t : tasks_) t->dead = true;
  if (running_.empty()) sweep();
}

bool RoutineScheduler::running(int id) const {
  for (auto& t : tasks_)
    if (t->id == id) return !t->dead && !t->ownerGone();
  return false;
}

size_t RoutineScheduler::count() const {
  size_t n = 0;
  for (auto& t : tasks_) n += !t->dead && !t->ownerGone();
  return n;
}

double RoutineScheduler::secondsToDue(double gameTime, double realTime, double timeScale, double poll) const {
  double soonest = 1e9;
  for (auto& t : tasks_) {
    if (t->dead || t->ownerGone()) continue;
    double s = poll;
    if (t->kind == WaitKind::GameSeconds) s = timeScale > 0 ? (t->until - gameTime) / timeScale : 1e9;
    if (t->kind == WaitKind::RealSeconds) s = t->until - realTime;
    soonest = std::min(soonest, std::max(s, 0.0));
  }
  return soonest;
}

void RoutineScheduler::sweep() {
  if (sweeping_) return;
  sweeping_ = true;
  // Destroying a coroutine frame runs destructors that may stop further routines.
  for (;;) {
    auto it = std::find_if(tasks_.begin(), tasks_.end(), [](auto& t) { return t->dead || t->ownerGone(); });
    if (it == tasks_.end()) break;
    std::unique_ptr<Task> victim = std::move(*it);
    tasks_.erase(it);
    victim.reset();
  }
  sweeping_ = false;
}

void RoutineScheduler::setClock(double gameTime, double realTime, long frame) {
  tlsGameTime = gameTime;
  tlsRealTime = realTime;
  tlsFrame = frame;
}

void RoutineScheduler::tickFrame(double gameTime, double realTime, long frame) {
  setClock(gameTime, realTime, frame);
  // Routines started during this pass wait for the next one.
  size_t n = tasks_.size();
  std::vector<Task*> due;
  for (size_t i = 0; i < n; ++i) {
    Task& t = *tasks_[i];
    if (t.dead || t.ownerGone()) continue;
    bool go = false;
    switch (t.kind) {
      case WaitKind::NextFrame:
        go = t.frame < frame;
        break;
      case WaitKind::GameSeconds:
        go = gameTime >= t.until - 1e-9;
        break;
      case WaitKind::RealSeconds:
        go = realTime >= t.until - 1e-9;
        break;
      case WaitKind::Until:
        go = t.frame < frame && t.pred && t.pred();
        break;
      default:
        break;
    }
    if (go) due.push_back(&t);
  }
  for (Task* t : due) resume(*t);
  sweep();
}

void RoutineScheduler::tickEndOfFrame(long frame) {
  tlsFrame = frame;
  std::vector<Task*> due;
  for (auto& t : tasks_)
    if (!t->dead && !t->ownerGone() && t->kind == WaitKind::EndOfFrame) due.push_back(t.get());
  for (Task* t : due) resume(*t);
  sweep();
}

}  // namespace gx
