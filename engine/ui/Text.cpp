// Text layout against its rectangle and drawing through the text cache.
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Painter.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/WindowCull.h"

namespace gx {

GX_REGISTER(Text) {
  Graphic::describe(t);
  t.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment)
      .field("wrap", &Text::wrap)
      .field("lineSpacing", &Text::lineSpacing)
      .field("bestFit", &Text::bestFit)
      .field("minSize", &Text::minSize)
      .field("maxSize", &Text::maxSize);
  t.method("SetText", [](Text& g, const std::string& a) { g.text = a; });
}

namespace {
struct Measured {
  float width = 0, height = 0;
};

Measured measureAt(const std::string& s, int size, float wrapWidth, float spacing) {
  TTF_Font* f = FontLibrary::get().fontFor(s, size);
  auto lines = TextLayout::wrap(s, wrapWidth, f, static_cast<float>(size));
  Measured m;
  for (auto& l : lines) m.width = std::max(m.width, l.width);
  float lh = TextLayout::lineHeight(f, static_cast<float>(size));
  m.height = lh * spacing * static_cast<float>(lines.size() - 1) + lh;
  return m;
}
}  // namespace

int Text::effectiveFontSize() const {
  if (!bestFit) return std::max(1, fontSize);
  Rect r = uiRectOf(*this);
  FitMemo key{text, r.size(), minSize, maxSize, lineSpacing, wrap, 0};
  if (fit_.size > 0 && fit_.text == key.text && fit_.box == key.box && fit_.minSize == key.minSize &&
      fit_.maxSize == key.maxSize && fit_.lineSpacing == key.lineSpacing && fit_.wrap == key.wrap)
    return fit_.size;
  int lo = std::max(1, minSize), hi = std::max(lo, maxSize);
  // The largest size whose wrapped block fits the rectangle; the smallest when none does.
  while (lo < hi) {
    int mid = (lo + hi + 1) / 2;
    Measured m = measureAt(text, mid, wrap ? r.width : 0, lineSpacing);
    if (m.height <= r.height + 0.5f && m.width <= r.width + 0.5f)
      lo = mid;
    else
      hi = mid - 1;
  }
  fit_ = key;
  fit_.size = lo;
  return lo;
}

float Text::preferredWidth() const { return measureAt(text, effectiveFontSize(), 0, lineSpacing).width; }

float Text::preferredHeight() const {
  Rect r = uiRectOf(*this);
  return measureAt(text, effectiveFontSize(), wrap ? r.width : 0, lineSpacing).height;
}

void Text::draw(Painter& p) {
  if (text.empty()) return;
  Rect r = uiRectOf(*this);
  Affine m = transform().localToWorld();
  // Window pixels per canvas unit along the text's height.
  float unit = std::sqrt(m.b * m.b + m.d * m.d) * p.pixelsPerUnit();
  if (unit <= 0) return;
  int size = effectiveFontSize();
  int px = static_cast<int>(std::lround(size * unit));
  if (px < 1) return;
  float k = px / static_cast<float>(size) / unit;  // font pixels differ from the exact scale by rounding
  int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  int wrapPx = wrap ? static_cast<int>(std::floor(r.width * unit * k)) : 0;
  // A text away from the window (a panel waiting off-screen) gets its block only when it comes into view.
  if (!WindowCull::nearWindow(p, m, r)) return;
  TextCache& cache = TextCache::get();
  const TextCache::Block* found = nullptr;
  if (block_.px == px && block_.wrapPx == wrapPx && block_.col == col && block_.lineSpacing == lineSpacing &&
      block_.text == text)
    found = cache.again(block_.block, block_.epoch);
  if (!found) {
    found = &cache.block(text, px, wrapPx, col, lineSpacing);
    block_ = {text, px, wrapPx, col, lineSpacing, found, cache.epoch()};
  }
  const TextCache::Block& b = *found;
  if (!b.tex || b.layoutWidth <= 0) return;
  float w = b.layoutWidth / unit / k * 1.f, h = b.height / unit / k;
  if (wrapPx > 0 && col != 0) w = std::max(w, r.width);
  float x = col == 0 ? r.xMin() : col == 1 ? r.center().x - w / 2 : r.xMax() - w;
  float y = row == 0 ? r.yMax() - h : row == 1 ? r.center().y - h / 2 : r.yMin();
  // Texel-aligned placement when upright keeps glyph edges sharp.
  if (std::abs(m.b) < 1e-6f && std::abs(m.c) < 1e-6f) {
    Vec3 tl = (p.view() * m).apply({x, y + h, 0});
    float dx = std::round(tl.x) - tl.x, dy = std::round(tl.y) - tl.y;
    x += dx / unit * (m.a < 0 ? -1.f : 1.f);
    y -= dy / unit * (m.d < 0 ? -1.f : 1.f);
  }
  float perTexel = w / static_cast<float>(b.layoutWidth);
  float x0 = x + static_cast<float>(b.left) * perTexel;
  p.quad(b.tex, m, x0, y, x0 + static_cast<float>(b.width) * perTexel, y + h, drawColor());
}

bool Text::hitTest(Vec3 world) const { return uiRectOf(*this).contains(transform().InverseTransformPoint(world).xy()); }

bool Text::worldBounds(Bounds& out) const {
  Rect r = uiRectOf(*this);
  Affine m = transform().localToWorld();
  Vec3 a = m.apply({r.xMin(), r.yMin(), 0}), c = m.apply({r.xMax(), r.yMax(), 0});
  Vec3 b = m.apply({r.xMin(), r.yMax(), 0}), d = m.apply({r.xMax(), r.yMin(), 0});
  out.min = {std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}), a.z};
  out.max = {std::max({a.x, b.x, c.x, d.x}), std::max({a.y, b.y, c.y, d.y}), a.z};
  return true;
}

}  // namespace gx
