// Scale factor of a canvas from its reference resolution.
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/render/Screen.h"

namespace gx {

GX_REGISTER(CanvasScaler) {
  t.field("referenceResolution", &CanvasScaler::referenceResolution)
      .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::scaleFactor() const {
  float rw = referenceResolution.x > 0 ? referenceResolution.x : Screen::referenceWidth;
  float rh = referenceResolution.y > 0 ? referenceResolution.y : Screen::referenceHeight;
  float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  float lw = std::log2(Screen::referenceWidth / rw), lh = std::log2(Screen::referenceHeight / rh);
  return std::exp2(lw + (lh - lw) * m);
}

}  // namespace gx
