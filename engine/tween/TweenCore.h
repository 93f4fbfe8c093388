// The running state of one tween: clock, delay, ease, loops and callbacks, shared by both tween styles.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Easing.h"

namespace gx {

class Component;
class GameObject;

class TweenCore {
 public:
  // Which front end made the tween, so each library counts and stops only its own.
  enum class Library { Fluent, Named };

  Library library = Library::Fluent;
  // The tween never runs or calls back once this expires (its object or component was destroyed).
  std::weak_ptr<const void> owner;
  std::weak_ptr<const void> link;  // a second lifetime the tween is tied to, when linked
  bool linked = false;
  GameObject* object = nullptr;          // read only while owner is alive
  const Component* component = nullptr;  // set when the owner is a component rather than an object
  const void* target = nullptr;          // what FluentTween::Kill(target) matches, besides object
  std::string kind;                      // "move", "scale", "rotate", "value"... for stopping by type

  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  float overshoot = 1.70158f;
  int loops = 1;  // cycles to play; -1 plays forever
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool autoKill = true;
  bool delayEveryLoop = false;  // the named style waits its delay again before each cycle
  bool pauseWhileInactive = false;

  // Reads start values once the delay is over; set to the target at raw progress (0..1) with eased progress.
  std::function<void()> capture;
  std::function<void(float raw, float eased)> apply;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete;
  // Set by tweens that support playing backwards from their end value or towards an offset.
  std::function<void(bool isRelative)> makeFrom;
  std::function<void()> makeRelative;

  bool killed() const { return killed_; }
  bool started() const { return started_; }
  bool complete() const { return complete_; }
  bool playing() const { return !killed_ && !complete_ && !paused_; }
  // False once the owner is gone or its object (or an ancestor) is waiting to be destroyed this frame.
  bool ownerAlive() const;
  int completedLoops() const { return completedLoops_; }
  float elapsed() const { return elapsed_; }
  // Seconds of its own clock (game or real) before it starts to move; 0 once moving or before its first tick.
  float delayLeft() const { return delayLeft_ > 0 ? delayLeft_ : (delayLeft_ < 0 ? delay : 0); }

  void pause(bool p) { paused_ = p; }
  // Ends the tween; with complete it first jumps to the end and fires the completion callback.
  void kill(bool complete = false);
  // Advances by the frame's game or real seconds; false once the tween is finished and may be dropped.
  bool tick(float gameDt, float realDt);

 private:
  void begin();
  void setAt(float raw);
  float cycleRaw(float t) const;
  void call(const std::function<void()>& f) {
    if (f && !killed_ && ownerAlive()) f();
  }
  // Read after every call into user code (callbacks, getters, setters), which may destroy the owner
  // at once: nothing of the target may be touched after that. A dead owner ends the tween.
  bool live() {
    if (killed_) return false;
    if (!ownerAlive()) killed_ = true;
    return !killed_;
  }

  float elapsed_ = 0;
  float delayLeft_ = -1;  // negative until the first tick reads the delay
  int completedLoops_ = 0;
  bool started_ = false, complete_ = false, killed_ = false, paused_ = false;
};

}  // namespace gx
