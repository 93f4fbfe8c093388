// A weak, chainable handle to one fluent tween; every setter is a no-op once the tween is gone.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Easing.h"
#include "engine/tween/TweenCore.h"

namespace gx {

class Object;

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : core_(core) {}

  Tween& SetEase(Ease e);
  // overshoot drives the back curves (1.70158 is the usual 10%).
  Tween& SetEase(Ease e, float overshoot);
  Tween& SetDelay(float seconds);
  // loops counts whole cycles; -1 loops forever. A yoyo cycle counts each way as one.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // True runs on real time, unaffected by Time.timeScale (pause menus, slow motion).
  Tween& SetUpdate(bool ignoreTimeScale);
  // Off keeps a finished tween alive (and its handle valid) until it is killed.
  Tween& SetAutoKill(bool on = true);
  // The end value is an offset from the value at start.
  Tween& SetRelative(bool on = true);
  // Ties the tween's life to another object as well: it dies when that object does.
  Tween& SetLink(const Object* o);
  // Jumps to the given end value now and tweens back to the current value.
  Tween& From(bool isRelative = false);
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  // After every cycle, including the last.
  Tween& OnStepComplete(std::function<void()> fn);
  // Once, after the last cycle has landed exactly on its end value.
  Tween& OnComplete(std::function<void()> fn);

  // complete first jumps to the end and fires OnComplete.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();

  // Alive: not killed, not finished with auto-kill, and its owner still exists.
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  float Duration() const;
  float Elapsed() const;
  int CompletedLoops() const;

  TweenCore* core() const;

 private:
  std::weak_ptr<TweenCore> core_;
};

}  // namespace gx
