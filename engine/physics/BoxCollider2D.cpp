// World bounds of a turned, scaled rectangle and whether a point lies inside it.
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace gx {

Bounds BoxCollider2D::bounds() const {
  Affine m = transform().localToWorld();
  Vec2 h = size * 0.5f;
  Vec3 corners[4] = {m.apply({offset.x - h.x, offset.y - h.y, 0}), m.apply({offset.x + h.x, offset.y - h.y, 0}),
                     m.apply({offset.x + h.x, offset.y + h.y, 0}), m.apply({offset.x - h.x, offset.y + h.y, 0})};
  Bounds b{corners[0], corners[0]};
  for (auto& c : corners) {
    b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y), b.min.z};
    b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y), b.max.z};
  }
  return b;
}

bool BoxCollider2D::OverlapPoint(Vec2 p) const {
  // In the box's own space the test is a plain range check, whatever the rotation.
  Vec3 local = transform().InverseTransformPoint({p.x, p.y, 0});
  Vec2 h = size * 0.5f;
  const float eps = 1e-5f;
  return std::abs(local.x - offset.x) <= std::abs(h.x) + eps && std::abs(local.y - offset.y) <= std::abs(h.y) + eps;
}

}  // namespace gx

using gx::BoxCollider2D;

namespace gx {

GX_REGISTER(BoxCollider2D) {
  t.field("size", &BoxCollider2D::size)
      .field("offset", static_cast<gx::Vec2 BoxCollider2D::*>(&BoxCollider2D::offset))
      .field("isTrigger", static_cast<bool BoxCollider2D::*>(&BoxCollider2D::isTrigger));
}

}  // namespace gx
