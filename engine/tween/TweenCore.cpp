// Advancing one tween: delay, cycles with carry-over, exact landing on each cycle end, completion.
#include "engine/tween/TweenCore.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace gx {

bool TweenCore::ownerAlive() const {
  if (owner.expired() || (linked && link.expired())) return false;
  if (component && component->isPendingDestroyOrDead()) return false;
  // A destroyed object lingers until the end of the frame; its tweens must already be silent.
  for (const GameObject* g = object; g; g = g->parent())
    if (g->isPendingDestroy()) return false;
  return true;
}

float TweenCore::cycleRaw(float t) const {
  float raw = duration > 0 ? t / duration : 1;
  if (raw > 1) raw = 1;
  // Odd cycles of a yoyo run time backwards, so the ease is mirrored in time, not in value.
  if (loopType == LoopType::Yoyo && completedLoops_ % 2 == 1) raw = 1 - raw;
  return raw;
}

void TweenCore::setAt(float raw) {
  if (!apply) return;
  // Both ends are exact whatever the curve's rounding, so chained tweens never drift.
  float eased = raw <= 0 ? 0 : raw >= 1 ? 1 : Easing::evaluate(ease, raw, overshoot);
  apply(raw, eased);
}

void TweenCore::begin() {
  started_ = true;
  if (capture) capture();
  if (live()) call(onStart);
}

void TweenCore::kill(bool complete) {
  if (killed_) return;
  if (complete && !complete_ && ownerAlive()) {
    if (!started_) begin();
    if (!live()) return;
    if (loops > 0) completedLoops_ = loops - 1;
    setAt(cycleRaw(duration));
    if (!live()) return;
    completedLoops_ = loops > 0 ? loops : completedLoops_ + 1;
    complete_ = true;
    call(onComplete);
  }
  killed_ = true;
}

bool TweenCore::tick(float gameDt, float realDt) {
  if (killed_) return false;
  if (!ownerAlive()) {
    killed_ = true;
    return false;
  }
  if (complete_) return true;  // kept by SetAutoKill(false) until killed
  if (paused_) return true;
  if (pauseWhileInactive && object && !object->activeInHierarchy()) return true;

  float dt = unscaled ? realDt : gameDt;
  if (delayLeft_ < 0) delayLeft_ = delay;
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return true;
    dt = -delayLeft_;
    delayLeft_ = 0;
  }
  if (!started_) {
    begin();
    if (!live()) return false;
  }

  elapsed_ += dt;
  while (elapsed_ >= duration) {
    setAt(cycleRaw(duration));
    if (!live()) return false;
    ++completedLoops_;
    bool last = loops >= 0 && completedLoops_ >= loops;
    if (last) call(onUpdate);
    call(onStepComplete);
    // A callback that destroyed the owner at once leaves nothing to set for the next cycle.
    if (!live()) return false;
    if (last) {
      complete_ = true;
      call(onComplete);
      if (autoKill) killed_ = true;
      return !killed_;
    }
    elapsed_ -= duration;
    if (delayEveryLoop && delay > 0) {
      elapsed_ = 0;
      delayLeft_ = delay;
      return true;
    }
    // A zero-length endless tween plays one cycle a frame instead of spinning forever.
    if (duration <= 0) {
      elapsed_ = 0;
      return true;
    }
  }
  setAt(cycleRaw(elapsed_));
  if (!live()) return false;
  call(onUpdate);
  return !killed_;
}

}  // namespace gx
