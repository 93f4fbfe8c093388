// An engine-wide service ticked once per frame phase (tweens, input, drawing, audio, web completions).
#pragma once

namespace gx {

class System {
 public:
  virtual ~System() = default;
  // Before fixed steps and behaviours' Update: feed input, deliver pointer events.
  virtual void onInput() {}
  // After behaviours' Update and routines: tweens and other animation.
  virtual void onAnimate() {}
  // After LateUpdate and the first destroy pass: drawing.
  virtual void onRender() {}
  // Called when the engine is reset, so per-run state can be dropped.
  virtual void onReset() {}
  // Real seconds until this system next changes something on its own; `poll` for what it looks at every
  // frame (a still screen's loop comes back at that pace).
  virtual double secondsToDue(double /*timeScale*/, double /*poll*/) const { return 1e9; }
  // Lower runs first within a phase.
  virtual int order() const { return 0; }
};

}  // namespace gx
