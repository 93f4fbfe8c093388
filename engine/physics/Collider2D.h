// The shape of an object for hit tests: world bounds and point containment (no collision response).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gx {

class Collider2D : public Component {
 public:
  Vec2 offset;
  bool isTrigger = false;

  // The axis-aligned box around the shape in world space.
  virtual Bounds bounds() const = 0;
  virtual bool OverlapPoint(Vec2 worldPoint) const = 0;
};

}  // namespace gx
