// Hooke's law toward the start position, added every physics step; a sway too small to see ends at home.
#include "game/decor/Tether.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "shell/anim/DecorHold.h"

namespace gravenix {

GX_REGISTER(Tether) { t.field("stiffness", &Tether::stiffness); }

// Home is kept in the parent's space: a street that moves to the bottom of a taller window takes its
// balloons' homes with it.
void Tether::Start() { home_ = transform().localPosition(); }

void Tether::FixedUpdate() {
  auto* body = GetComponent<gx::Rigidbody2D>();
  if (!body) return;
  // Under a standing dialog the body keeps its swing for later and stands still.
  if (DecorHold::held()) {
    if (!resting_) {
      resting_ = true;
      keptVelocity_ = body->velocity;
      keptKinematic_ = body->isKinematic;
      body->velocity = {0, 0};
      body->isKinematic = true;
    }
    return;
  }
  if (resting_) {
    resting_ = false;
    body->velocity = keptVelocity_;
    body->isKinematic = keptKinematic_;
  }
  gx::GameObject* parent = gameObject()->parent();
  gx::Vec3 home = parent ? parent->transform().localToWorld().apply(home_) : home_;
  gx::Vec3 p = transform().position();
  gx::Vec2 off{home.x - p.x, home.y - p.y};
  // The swing only dies away: left to itself it would keep moving by millionths of a unit for more than ten
  // seconds after a push, and every one of those frames would be drawn again for nothing.
  const gx::Vec2 push = body->pendingForce();
  if (std::hypot(off.x, off.y) < kRestDistance && std::hypot(body->velocity.x, body->velocity.y) < kRestSpeed &&
      push.x == 0 && push.y == 0) {
    if (off.x != 0 || off.y != 0) transform().setPosition({home.x, home.y, p.z});
    body->velocity = {0, 0};
    return;
  }
  body->AddForce(off * stiffness);
}

}  // namespace gravenix
