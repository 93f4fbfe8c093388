// World centre, radius and bounds of a circle collider.
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace gx {

Vec3 CircleCollider2D::worldCenter() const { return transform().TransformPoint({offset.x, offset.y, 0}); }

float CircleCollider2D::worldRadius() const {
  Vec3 s = transform().lossyScale();
  return std::abs(radius) * std::max(std::abs(s.x), std::abs(s.y));
}

Bounds CircleCollider2D::bounds() const {
  Vec3 c = worldCenter();
  float r = worldRadius();
  return {{c.x - r, c.y - r, c.z}, {c.x + r, c.y + r, c.z}};
}

bool CircleCollider2D::OverlapPoint(Vec2 p) const {
  Vec3 c = worldCenter();
  float r = worldRadius();
  float dx = p.x - c.x, dy = p.y - c.y;
  return dx * dx + dy * dy <= r * r + 1e-6f;
}

}  // namespace gx

using gx::CircleCollider2D;

namespace gx {

GX_REGISTER(CircleCollider2D) {
  t.field("radius", &CircleCollider2D::radius)
      .field("offset", static_cast<gx::Vec2 CircleCollider2D::*>(&CircleCollider2D::offset))
      .field("isTrigger", static_cast<bool CircleCollider2D::*>(&CircleCollider2D::isTrigger));
}

}  // namespace gx
