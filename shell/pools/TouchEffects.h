// A placeholder behaviour kept for scenes that carry it; it reacts to nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gravenix {

class TouchEffects : public gx::Component {
 public:
  float time = 0;
  float timeTemp = 0;
  bool isTouch = false;

  void TouchSwamp(gx::Vec3 pos);
};

}  // namespace gravenix
