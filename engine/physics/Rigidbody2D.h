// A body that moves its object by velocity, integrating forces, gravity and drag each fixed step.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode2D.h"

namespace gx {

class Rigidbody2D : public Component {
 public:
  float mass = 1;
  // Multiplies Physics2D::gravity; 0 unless data asks for it, since most bodies here float.
  float gravityScale = 0;
  // Linear damping per second: v *= 1 / (1 + drag * dt) each step.
  float drag = 0;
  float angularDrag = 0.05f;
  // Resistance to torque; degrees per second gained per unit of torque-second is 1 / inertia.
  float inertia = 1;
  // Kinematic bodies move by their velocity but ignore forces and gravity.
  bool isKinematic = false;
  Vec2 velocity;
  float angularVelocity = 0;  // degrees per second about z

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  // A force in the object's own axes, turned by its world rotation.
  void AddRelativeForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Forces gathered for the coming step (cleared once it is taken).
  Vec2 pendingForce() const { return force_; }

  // Semi-implicit Euler: velocity from forces first, then position from the new velocity.
  void FixedUpdate() override;

 private:
  float safeMass() const;
  Vec2 force_;
  float torque_ = 0;
  mutable bool warnedMass_ = false;
};

}  // namespace gx
