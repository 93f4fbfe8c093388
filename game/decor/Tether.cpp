// Hooke's law toward the start position, added every physics step.
#include "game/decor/Tether.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"

namespace gravenix {

GX_REGISTER(Tether) { t.field("stiffness", &Tether::stiffness); }

void Tether::Start() {
  gx::Vec3 p = transform().position();
  home_ = {p.x, p.y};
}

void Tether::FixedUpdate() {
  auto* body = GetComponent<gx::Rigidbody2D>();
  if (!body) return;
  gx::Vec3 p = transform().position();
  body->AddForce(gx::Vec2{home_.x - p.x, home_.y - p.y} * stiffness);
}

}  // namespace gravenix
