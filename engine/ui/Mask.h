// Clips the drawing and hit testing of an object's children to its rectangle (scroll views).
#pragma once

#include "engine/core/Component.h"

namespace gx {

class Mask : public Component {
 public:
  // Whether the masking object's own graphic is drawn.
  bool showMaskGraphic = true;
};

}  // namespace gx
