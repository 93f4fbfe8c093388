// Small vector helpers shared by the kit's behaviours.
#pragma once

#include "engine/core/Math.h"

namespace gravenix {

class Funstion {
 public:
  // Signed angle in degrees, in (-180, 180], of the direction from vec1 to vec2 against +x; 0 for equal points.
  static float AngleBetweenVector2(gx::Vec2 vec1, gx::Vec2 vec2);
};

}  // namespace gravenix
