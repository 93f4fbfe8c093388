// Image drawing in its three modes.
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Painter.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WindowCull.h"

namespace gx {

// Draws a sprite, or the white texture when there is none, over the object's rectangle. drawnRect
// turns the layout rectangle into the painted area, which draw and worldBounds share, while
// hitTest keeps to the whole rectangle. draw then hands over to the nine-slice or emits one quad,
// which the filled mode first trims.
GX_REGISTER(Image) {
  Graphic::describe(t);
  t.field("sprite", &Image::sprite)
      .field("imageType", &Image::type)  // "type" names the component in data files
      .field("preserveAspect", &Image::preserveAspect)
      .field("fillMethod", &Image::fillMethod)
      .field("fillAmount", &Image::fillAmount)
      .field("fillOrigin", &Image::fillOrigin)
      .field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
  t.method("SetFillAmount", [](Image& g, const std::string& a) { g.fillAmount = std::strtof(a.c_str(), nullptr); });
}

Rect uiRectOf(const Component& c) {
  if (auto* rt = c.GetComponent<RectTransform>()) return rt->rect();
  return {-50, -50, 100, 100};
}

void Image::SetNativeSize() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt || !sprite) return;
  rt->setSize({static_cast<float>(sprite->pixelWidth), static_cast<float>(sprite->pixelHeight)});
}

Rect Image::drawnRect() const {
  Rect r = uiRectOf(*this);
  // Sliced images always take the full rectangle, and a sprite without a valid pixel size would
  // give no usable aspect.
  if (!preserveAspect || !sprite || sprite->pixelWidth <= 0 || sprite->pixelHeight <= 0 || type == ImageType::Sliced)
    return r;
  float aspect = static_cast<float>(sprite->pixelWidth) / sprite->pixelHeight;
  // A rectangle wider than the sprite keeps its height: 200x100 with a square sprite becomes
  // 100x100, moved right by 50. Otherwise the width is kept and the height shrinks. The floor on
  // the height avoids dividing by zero.
  if (r.width / std::max(r.height, 1e-6f) > aspect) {
    float w = r.height * aspect;
    return {r.x + (r.width - w) / 2, r.y, w, r.height};
  }
  float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

void Image::draw(Painter& p) {
  Affine m = transform().localToWorld();
  Rect r = drawnRect();
  // A picture away from the window (a screen waiting beside it) is read from disk only when it comes into view.
  if (sprite && !WindowCull::nearWindow(p, m, r)) return;
  SDL_Texture* tex = sprite ? TextureCache::get().of(sprite.get()) : TextureCache::get().white();
  if (type == ImageType::Sliced && sprite) {
    // A pixelsPerUnit of zero or less counts as 100. With a multiplier of 1, a sprite of 200
    // pixels per unit gets its borders at scale 0.5.
    float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100;
    NineSlice::draw(p, tex, m, r.xMin(), r.yMin(), r.xMax(), r.yMax(), *sprite,
                    100.f / ppu / std::max(pixelsPerUnitMultiplier, 0.01f), drawColor());
    return;
  }
  float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
  float uL = 0, uR = 1, vB = 1, vT = 0;
  if (type == ImageType::Filled) {
    float f = std::clamp(fillAmount, 0.f, 1.f);
    if (f <= 0) return;
    // Corners and texture coordinates are cut by the same fraction, so the sprite is cropped
    // rather than squeezed: 0.25 from the left of a 200 wide rectangle keeps 50 units and u from 0
    // to 0.25.
    if (fillMethod == FillMethod::Horizontal) {
      if (fillOrigin == 0) {
        x1 = x0 + r.width * f;
        uR = f;
      } else {
        x0 = x1 - r.width * f;
        uL = 1 - f;
      }
    } else {
      // v runs against y, 1 at the bottom and 0 at the top, so filling up to f from the bottom
      // ends at v = 1 - f.
      if (fillOrigin == 0) {
        y1 = y0 + r.height * f;
        vT = 1 - f;
      } else {
        y0 = y1 - r.height * f;
        vB = f;
      }
    }
  }
  p.quad(tex, m, x0, y0, x1, y1, drawColor(), uL, uR, vB, vT);
}

bool Image::hitTest(Vec3 world) const {
  return uiRectOf(*this).contains(transform().InverseTransformPoint(world).xy());
}

bool Image::worldBounds(Bounds& out) const {
  Rect r = drawnRect();
  Affine m = transform().localToWorld();
  Vec3 c[4] = {m.apply({r.xMin(), r.yMin(), 0}), m.apply({r.xMin(), r.yMax(), 0}), m.apply({r.xMax(), r.yMax(), 0}),
               m.apply({r.xMax(), r.yMin(), 0})};
  // Starts from a real corner, since zero would wrongly pull the origin into the box. All four
  // corners count because rotation can make any of them the outermost.
  out = {c[0], c[0]};
  for (auto& q : c) {
    out.min = {std::min(out.min.x, q.x), std::min(out.min.y, q.y), q.z};
    out.max = {std::max(out.max.x, q.x), std::max(out.max.y, q.y), q.z};
  }
  return true;
}

}  // namespace gx
