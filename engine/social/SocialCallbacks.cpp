// The queue of deferred game-services answers, drained once per frame.
#include "engine/social/SocialCallbacks.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace gx {

SocialCallbacks& SocialCallbacks::instance() {
  static SocialCallbacks s;
  static const bool added = [] {
    Engine::get().addSystem(&s);
    return true;
  }();
  (void)added;
  return s;
}

void SocialCallbacks::post(std::weak_ptr<const void> owner, float seconds, std::function<void()> fn) {
  if (!fn) return;
  const TimeState& t = Engine::get().time();
  instance().calls_.push_back({std::move(owner), t.unscaledTime + std::max(0.f, seconds), t.frameCount, std::move(fn)});
}

std::size_t SocialCallbacks::pending() { return instance().calls_.size(); }

void SocialCallbacks::onAnimate() {
  const TimeState& t = Engine::get().time();
  std::vector<Call> due;
  // Split first: an answer may ask again, and that new request must wait for a later frame.
  auto firstLater = std::stable_partition(
      calls_.begin(), calls_.end(), [&](const Call& c) { return c.frame < t.frameCount && c.due <= t.unscaledTime; });
  due.assign(std::make_move_iterator(calls_.begin()), std::make_move_iterator(firstLater));
  calls_.erase(calls_.begin(), firstLater);
  const unsigned long generation = generation_;
  for (Call& c : due) {
    // An answer that resets the engine ends the run the remaining answers belonged to.
    if (generation != generation_) return;
    if (ownerAlive(c.owner)) c.fn();
  }
}

void SocialCallbacks::onReset() {
  calls_.clear();
  ++generation_;
}

}  // namespace gx
