// Anything with a tint colour that colour tweens can drive.
#pragma once

#include "engine/core/Math.h"

namespace gx {

class Colorable {
 public:
  virtual ~Colorable() = default;
  virtual Color color() const = 0;
  virtual void setColor(Color c) = 0;
};

}  // namespace gx
