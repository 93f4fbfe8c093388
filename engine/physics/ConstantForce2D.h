// A steady push on the object's body every fixed step: drifting and accelerating decorations.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gx {

class Rigidbody2D;

class ConstantForce2D : public Component {
 public:
  Vec2 force;          // world axes
  Vec2 relativeForce;  // the object's own axes, turning with it
  float torque = 0;

  // Called by the body's own fixed step, before it integrates.
  void applyTo(Rigidbody2D& body) const;
};

}  // namespace gx
