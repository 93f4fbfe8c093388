// The window test for UI drawing: the box's window-pixel bounds against the screen, with a small margin.
#include "engine/ui/WindowCull.h"

#include <algorithm>

#include "engine/render/Painter.h"
#include "engine/render/Screen.h"

namespace gx {

bool WindowCull::nearWindow(const Painter& p, const Affine& m, const Rect& r) {
  // The screen's size rather than the painter's target: the frame's recorder has no target.
  float outW = static_cast<float>(Screen::width()), outH = static_cast<float>(Screen::height());
  if (outW <= 0 || outH <= 0) return true;
  Affine toWindow = p.view() * m;
  float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
  for (Vec3 c : {Vec3{r.xMin(), r.yMin(), 0}, Vec3{r.xMax(), r.yMin(), 0}, Vec3{r.xMin(), r.yMax(), 0},
                 Vec3{r.xMax(), r.yMax(), 0}}) {
    Vec3 w = toWindow.apply(c);
    x0 = std::min(x0, w.x), x1 = std::max(x1, w.x), y0 = std::min(y0, w.y), y1 = std::max(y1, w.y);
  }
  if (!(x0 <= x1 && y0 <= y1)) return true;  // broken positions are left to the painter
  // A margin for shadows and outlines, which draw the text moved by a few pixels, and glyphs that overhang
  // their box; a panel parked beside the screen starts a few dozen pixels past its edge.
  float margin = 16;
  return x1 >= -margin && x0 <= outW + margin && y1 >= -margin && y0 <= outH + margin;
}

}  // namespace gx
