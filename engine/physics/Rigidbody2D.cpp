// Integrating a body's forces into velocity and its velocity into the object's world position.
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/Physics2D.h"

namespace gx {

float Rigidbody2D::safeMass() const {
  if (mass > 0 && std::isfinite(mass)) return mass;
  if (!warnedMass_) {
    warnedMass_ = true;
    Log::warning("Rigidbody2D on '" + gameObject()->name() + "': mass " + std::to_string(mass) +
                 " is not usable; treating it as 1");
  }
  return 1;
}

void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
  if (!std::isfinite(f.x) || !std::isfinite(f.y)) {
    Log::warning("Rigidbody2D on '" + gameObject()->name() + "': non-finite force ignored");
    return;
  }
  if (isKinematic) return;
  if (mode == ForceMode2D::Impulse)
    velocity = velocity + f / safeMass();
  else
    force_ = force_ + f;
}

void Rigidbody2D::AddRelativeForce(Vec2 f, ForceMode2D mode) {
  float r = transform().rotation() * kDeg2Rad;
  float c = std::cos(r), s = std::sin(r);
  AddForce({f.x * c - f.y * s, f.x * s + f.y * c}, mode);
}

void Rigidbody2D::AddTorque(float t, ForceMode2D mode) {
  if (!std::isfinite(t) || isKinematic) return;
  float i = inertia > 0 ? inertia : 1;
  if (mode == ForceMode2D::Impulse)
    angularVelocity += t / i;
  else
    torque_ += t;
}

void Rigidbody2D::FixedUpdate() {
  float dt = Time::fixedDeltaTime();
  // Constant forces on this object are taken here, so they never land a step late whatever the
  // order in which the components' fixed steps run.
  for (auto* cf : gameObject()->GetComponents<ConstantForce2D>())
    if (cf->isActiveAndEnabled()) cf->applyTo(*this);
  if (!isKinematic) {
    float m = safeMass();
    Vec2 g = Physics2D::gravity * gravityScale;
    velocity = velocity + (g + force_ / m) * dt;
    velocity = velocity * (1 / (1 + std::max(0.f, drag) * dt));
    float i = inertia > 0 ? inertia : 1;
    angularVelocity += torque_ / i * dt;
    angularVelocity *= 1 / (1 + std::max(0.f, angularDrag) * dt);
  }
  force_ = {};
  torque_ = 0;
  Transform& tr = transform();
  if (velocity.x != 0 || velocity.y != 0) tr.setPosition(tr.position() + Vec3(velocity * dt));
  if (angularVelocity != 0) tr.setRotation(tr.rotation() + angularVelocity * dt);
}

}  // namespace gx

using gx::Rigidbody2D;

namespace gx {

GX_REGISTER(Rigidbody2D) {
  t.field("mass", &Rigidbody2D::mass)
      .field("gravityScale", &Rigidbody2D::gravityScale)
      .field("drag", &Rigidbody2D::drag)
      .field("angularDrag", &Rigidbody2D::angularDrag)
      .field("inertia", &Rigidbody2D::inertia)
      .field("isKinematic", &Rigidbody2D::isKinematic)
      .field("velocity", &Rigidbody2D::velocity)
      .field("angularVelocity", &Rigidbody2D::angularVelocity);
}

}  // namespace gx
