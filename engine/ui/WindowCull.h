// Whether a UI rectangle lies on or near the window, so that pictures and texts far from it load nothing.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace gx {

class Painter;

class WindowCull {
 public:
  // r in the object's local space, m its local-to-world transform.
  static bool nearWindow(const Painter& p, const Affine& m, const Rect& r);
};

}  // namespace gx
