// Only a touch or a mouse press in its first frame pushes; the force is Power x 100, scaled down with distance.
#include "game/decor/Explosion.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

namespace Vennick_gravenix {

GX_REGISTER(Explosion) { t.field("Power", &Explosion::Power).field("Radius", &Explosion::Radius); }

void Explosion::Update() {
  if (gx::Input::touchCount() > 0) {
    gx::Touch touch = gx::Input::GetTouch(0);
    if (touch.phase != gx::TouchPhase::Began) return;
    pressed_ = true;
    pressAt_ = touch.position;
  } else if (gx::Input::GetMouseButtonDown(0)) {
    // On a desktop or in a desktop browser the mouse is the finger.
    gx::Vec3 m = gx::Input::mousePosition();
    pressed_ = true;
    pressAt_ = {m.x, m.y};
  }
}

void Explosion::FixedUpdate() {
  if (!pressed_) return;
  pressed_ = false;
  gx::Camera* cam = gx::Camera::main();
  auto* body = GetComponent<gx::Rigidbody2D>();
  if (!cam || !body) return;
  gx::Vec3 p = cam->ScreenToWorldPoint({pressAt_.x, pressAt_.y, kDepth});
  AddExplosionForce(body, Power * 100, p, Radius);
}

void Explosion::AddExplosionForce(gx::Rigidbody2D* body, float expForce, gx::Vec3 expPosition, float expRadius) {
  if (!body || expRadius <= 0) return;
  gx::Vec3 w = body->transform().position();
  gx::Vec2 d{w.x - expPosition.x, w.y - expPosition.y};
  float r = std::sqrt(d.x * d.x + d.y * d.y);
  float k = 1 - r / expRadius;
  if (k <= 0) return;
  gx::Vec2 dir = r > 1e-5f ? gx::Vec2{d.x / r, d.y / r} : gx::Vec2{};
  body->AddForce(dir * (expForce * k), gx::ForceMode2D::Force);
}

}  // namespace Vennick_gravenix
