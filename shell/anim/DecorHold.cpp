// Holds are checked before each frame's behaviours, so spawners and wobbles see the same answer all frame.
#include "shell/anim/DecorHold.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenSystem.h"

namespace gravenix {

DecorHold& DecorHold::get() {
  static DecorHold sys;
  static bool registered = false;
  if (!registered) {
    gx::Engine::get().addSystem(&sys);
    registered = true;
  }
  return sys;
}

void DecorHold::hold(const gx::Object& owner) {
  DecorHold& d = get();
  for (const Holder& h : d.holders_)
    if (h.key == &owner && !h.owner.expired()) return;
  d.holders_.push_back({owner.lifetime(), &owner, gx::Engine::get().time().unscaledTime});
}

void DecorHold::release(const gx::Object& owner) {
  std::erase_if(get().holders_, [&](const Holder& h) { return h.key == &owner || h.owner.expired(); });
}

bool DecorHold::held() { return get().held_; }

void DecorHold::mark(gx::GameObject* decor) {
  if (!decor) return;
  DecorHold& d = get();
  std::erase_if(d.marked_, [](const gx::Ref<gx::GameObject>& r) { return !r; });
  // A head tilts and a pooled bubble pops up again and again: one mark each, or the list grows all session.
  if (!d.isMarked(decor)) d.marked_.emplace_back(decor);
}

bool DecorHold::isMarked(const gx::GameObject* go) const {
  return go && std::any_of(marked_.begin(), marked_.end(), [go](const gx::Ref<gx::GameObject>& r) { return r == go; });
}

void DecorHold::setTweensPaused(bool paused) {
  if (marked_.empty()) return;
  gx::TweenSystem::get().forEach([&](gx::TweenCore& t) {
    if (isMarked(t.object)) t.pause(paused);
  });
}

void DecorHold::onInput() {
  // An owner destroyed without a release (its scene unloaded) ends its hold all the same.
  std::erase_if(holders_, [](const Holder& h) { return h.owner.expired(); });
  const double now = gx::Engine::get().time().unscaledTime;
  const bool held = std::any_of(holders_.begin(), holders_.end(), [now](const Holder& h) { return now - h.since >= kSettle; });
  std::erase_if(marked_, [](const gx::Ref<gx::GameObject>& r) { return !r; });
  // Every frame while held, so a tween started on a decoration since is stopped too.
  if (held)
    setTweensPaused(true);
  else if (held_)
    setTweensPaused(false);
  held_ = held;
}

void DecorHold::onReset() {
  holders_.clear();
  marked_.clear();
  held_ = false;
}

}  // namespace gravenix
