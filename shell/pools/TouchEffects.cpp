// Touch sparks are shown by EffectManager; this behaviour stays inert so scenes that carry it change nothing.
#include "shell/pools/TouchEffects.h"

#include "engine/core/TypeRegistry.h"

namespace gravenix {

GX_REGISTER(TouchEffects) {
  t.field("time", &TouchEffects::time)
      .field("timeTemp", &TouchEffects::timeTemp)
      .field("isTouch", &TouchEffects::isTouch);
}

void TouchEffects::TouchSwamp(gx::Vec3) {}

}  // namespace gravenix
