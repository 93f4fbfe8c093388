// How many canvas units the reference screen holds: a reference resolution matched by width or height.
#pragma once

#include "engine/core/Component.h"

namespace gx {

class CanvasScaler : public Component {
 public:
  Vec2 referenceResolution{720, 1280};
  // 0 matches the width, 1 the height, between blends them (in log space).
  float matchWidthOrHeight = 0.5f;

  // Reference screen pixels per canvas unit; the same in a taller window, whose canvas grows instead.
  float scaleFactor() const;
};

}  // namespace gx
