// A rectangle in the object's own space, turning and scaling with it.
#pragma once

#include "engine/physics/Collider2D.h"

namespace gx {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};

  Bounds bounds() const override;
  bool OverlapPoint(Vec2 worldPoint) const override;
};

}  // namespace gx
