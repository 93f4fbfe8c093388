// A spring that pulls a floating 2D body back to where it started, so pushed decorations return.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gravenix {

class Tether : public gx::Component {
 public:
  // Force per world unit away from home; the body's own drag calms the swing.
  float stiffness = 8;
  // Closer to home and slower than this (a fifth of a pixel, a pixel a second at 100 pixels a unit) it stops.
  static constexpr float kRestDistance = 0.002f;
  static constexpr float kRestSpeed = 0.01f;

  void Start() override;
  void FixedUpdate() override;

 private:
  gx::Vec3 home_;
  bool resting_ = false;  // held under a dialog
  gx::Vec2 keptVelocity_;
  bool keptKinematic_ = false;
};

}  // namespace gravenix
