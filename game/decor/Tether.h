// A spring that pulls a floating 2D body back to where it started, so pushed decorations return.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gravenix {

class Tether : public gx::Component {
 public:
  // Force per world unit away from home; the body's own drag calms the swing.
  float stiffness = 8;

  void Start() override;
  void FixedUpdate() override;

 private:
  gx::Vec3 home_;
};

}  // namespace gravenix
