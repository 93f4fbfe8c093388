// Chainable settings on a fluent tween, read through its weak handle.
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace gx {

TweenCore* Tween::core() const {
  auto c = core_.lock();
  return c && !c->killed() && c->ownerAlive() ? c.get() : nullptr;
}

Tween& Tween::SetEase(Ease e) {
  if (auto* c = core()) c->ease = e;
  return *this;
}

Tween& Tween::SetEase(Ease e, float overshoot) {
  if (auto* c = core()) {
    c->ease = e;
    c->overshoot = overshoot;
  }
  return *this;
}

Tween& Tween::SetDelay(float s) {
  if (auto* c = core()) {
    if (c->started())
      Log::warning("Tween.SetDelay: the tween has already started; the delay is ignored");
    else
      c->delay = s < 0 ? 0 : s;
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* c = core()) {
    if (loops == 0 || loops < -1) {
      Log::warning("Tween.SetLoops: " + std::to_string(loops) + " loops makes no sense; playing once");
      loops = 1;
    }
    c->loops = loops;
    c->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  if (auto* c = core()) c->unscaled = ignoreTimeScale;
  return *this;
}

Tween& Tween::SetAutoKill(bool on) {
  if (auto* c = core()) c->autoKill = on;
  return *this;
}

Tween& Tween::SetRelative(bool on) {
  if (auto* c = core(); c && on) {
    if (c->started())
      Log::warning("Tween.SetRelative: the tween has already started");
    else if (c->makeRelative)
      c->makeRelative();
  }
  return *this;
}

Tween& Tween::SetLink(const Object* o) {
  if (auto* c = core(); c && o) {
    c->link = o->lifetime();
    c->linked = true;
  }
  return *this;
}

Tween& Tween::From(bool isRelative) {
  if (auto* c = core()) {
    if (c->started())
      Log::warning("Tween.From: the tween has already started");
    else if (!c->makeFrom)
      Log::warning("Tween.From: this kind of tween cannot play as a from-tween");
    else
      c->makeFrom(isRelative);
  }
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  if (auto* c = core()) c->onStart = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (auto* c = core()) c->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (auto* c = core()) c->onStepComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto* c = core()) c->onComplete = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  if (auto* c = core()) c->kill(complete);
}
void Tween::Pause() {
  if (auto* c = core()) c->pause(true);
}
void Tween::Play() {
  if (auto* c = core()) c->pause(false);
}

bool Tween::IsActive() const { return core() != nullptr; }
bool Tween::IsPlaying() const {
  auto* c = core();
  return c && c->playing();
}
bool Tween::IsComplete() const {
  auto c = core_.lock();
  return c && c->complete();
}
float Tween::Duration() const {
  auto* c = core();
  return c ? c->duration : 0;
}
float Tween::Elapsed() const {
  auto* c = core();
  return c ? c->elapsed() : 0;
}
int Tween::CompletedLoops() const {
  auto* c = core();
  return c ? c->completedLoops() : 0;
}

}  // namespace gx
