// The engine service that advances both tween styles in the animate phase of each frame.
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace gx {

TweenSystem& TweenSystem::get() {
  static TweenSystem sys;
  static bool registered = false;
  if (!registered) {
    Engine::get().addSystem(&sys);
    registered = true;
  }
  return sys;
}

void TweenSystem::add(std::shared_ptr<TweenCore> t) {
  if (!t) return;
  (ticking_ ? added_ : tweens_).push_back(std::move(t));
}

void TweenSystem::onAnimate() {
  float dt = Time::deltaTime(), real = Time::unscaledDeltaTime();
  ticking_ = true;
  // Index loop: callbacks may kill other tweens, which only flag them. Each tween is held for its own
  // tick, since a callback that resets the engine empties the list under it.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    std::shared_ptr<TweenCore> t = tweens_[i];
    t->tick(dt, real);
  }
  ticking_ = false;
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->killed(); });
  for (auto& t : added_) tweens_.push_back(std::move(t));
  added_.clear();
}

double TweenSystem::secondsToDue(double timeScale, double poll) const {
  double soonest = 1e9;
  for (auto* list : {&tweens_, &added_})
    for (const auto& t : *list) {
      if (!t->playing() || !t->ownerAlive()) continue;
      const double scale = t->unscaled ? 1.0 : timeScale;
      const double wait = t->delayLeft();
      if (wait > 0) soonest = std::min(soonest, scale > 0 ? wait / scale : 1e9);
      else soonest = std::min(soonest, scale > 0 ? poll : 1e9);
    }
  return soonest;
}

void TweenSystem::onReset() {
  tweens_.clear();
  added_.clear();
  ticking_ = false;
}

void TweenSystem::forEach(const std::function<void(TweenCore&)>& fn) {
  for (auto* list : {&tweens_, &added_})
    for (size_t i = 0; i < list->size(); ++i) {
      auto t = (*list)[i];
      if (!t->killed() && t->ownerAlive()) fn(*t);
    }
}

int TweenSystem::kill(const std::function<bool(const TweenCore&)>& match, bool complete) {
  int n = 0;
  forEach([&](TweenCore& t) {
    if (match(t)) {
      t.kill(complete);
      ++n;
    }
  });
  return n;
}

int TweenSystem::count(const std::function<bool(const TweenCore&)>& match) {
  int n = 0;
  forEach([&](TweenCore& t) { n += match(t) ? 1 : 0; });
  return n;
}

}  // namespace gx
