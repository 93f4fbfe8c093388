// World-wide 2D physics settings and point queries against colliders, for input hit tests.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace gx {

class Collider2D;

class Physics2D {
 public:
  // Metres per second squared; bodies feel it times their gravityScale.
  static Vec2 gravity;

  // The collider under a world point on an active object: the topmost (nearest, lowest z; later in the
  // scene tree on ties), or null. Triggers count unless includeTriggers is false.
  static Collider2D* OverlapPoint(Vec2 worldPoint, bool includeTriggers = true);
  // Every such collider, topmost first.
  static std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint, bool includeTriggers = true);
};

}  // namespace gx
