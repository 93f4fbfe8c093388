// Nine-slice grid construction.
#include "engine/render/NineSlice.h"

#include <algorithm>

#include "engine/render/Painter.h"

namespace gx {

// Splits the area into a three by three grid of positions and matching texture coordinates, which
// Painter::grid draws in one call.
void NineSlice::draw(Painter& p, SDL_Texture* tex, const Affine& m, float x0, float y0, float x1, float y1,
                     const Sprite& s, float unitsPerPixel, Color c, bool flipX, bool flipY) {
  float pw = std::max(1, s.pixelWidth), ph = std::max(1, s.pixelHeight);
  float l = s.border[0] * unitsPerPixel, b = s.border[1] * unitsPerPixel;
  float r = s.border[2] * unitsPerPixel, t = s.border[3] * unitsPerPixel;
  float w = x1 - x0, h = y1 - y0;
  // Borders of 30 and 10 in a width of 20 scale by 0.5 to 15 and 5, leaving no middle column.
  if (l + r > w && l + r > 0) {
    float k = w / (l + r);
    l *= k;
    r *= k;
  }
  if (b + t > h && b + t > 0) {
    float k = h / (b + t);
    b *= k;
    t *= k;
  }
  float xs[4] = {x0, x0 + l, x1 - r, x1};
  float ys[4] = {y0, y0 + b, y1 - t, y1};
  // Uses the unshrunk borders, so a squeezed corner still shows its whole picture.
  float us[4] = {0, s.border[0] / pw, 1 - s.border[2] / pw, 1};
  // Falls from 1 to 0 because texture rows count from the top.
  float vs[4] = {1, 1 - s.border[1] / ph, s.border[3] / ph, 0};
  if (flipX)
    for (float& u : us) u = 1 - u;
  if (flipY)
    for (float& v : vs) v = 1 - v;
  p.grid(tex, m, xs, 4, ys, 4, us, vs, c);
}

}  // namespace gx
