// Hooke's law toward the start position, added every physics step.
#include "game/decor/Tether.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"

namespace gravenix {

GX_REGISTER(Tether) { t.field("stiffness", &Tether::stiffness); }

// Home is kept in the parent's space: a street that moves to the bottom of a taller window takes its
// balloons' homes with it.
void Tether::Start() { home_ = transform().localPosition(); }

void Tether::FixedUpdate() {
  auto* body = GetComponent<gx::Rigidbody2D>();
  if (!body) return;
  gx::GameObject* parent = gameObject()->parent();
  gx::Vec3 home = parent ? parent->transform().localToWorld().apply(home_) : home_;
  gx::Vec3 p = transform().position();
  body->AddForce(gx::Vec2{home.x - p.x, home.y - p.y} * stiffness);
}

}  // namespace gravenix
