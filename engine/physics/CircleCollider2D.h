// A circle around an offset in the object's space; stays round under uneven scale (the larger axis wins).
#pragma once

#include "engine/physics/Collider2D.h"

namespace gx {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  Vec3 worldCenter() const;
  float worldRadius() const;
  Bounds bounds() const override;
  bool OverlapPoint(Vec2 worldPoint) const override;
};

}  // namespace gx
