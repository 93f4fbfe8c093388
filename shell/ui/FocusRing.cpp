// The ring's picture, made in code at the ring's size, and its placement as the button's last child.
#include "shell/ui/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace gravenix {

namespace {
// Drawn at two pixels a canvas unit, so it stays sharp on a dense screen.
constexpr int kPixelsPerUnit = 2;

float clamp01(float v) { return std::min(1.f, std::max(0.f, v)); }

// Distance inside the rounded rectangle [0,w]x[0,h] with corners of radius r; negative outside.
float inside(float x, float y, float w, float h, float r) {
  float cx = std::min(std::max(x, r), w - r), cy = std::min(std::max(y, r), h - r);
  float dx = x - cx, dy = y - cy;
  if (dx != 0 || dy != 0) return r - std::sqrt(dx * dx + dy * dy);
  return std::min(std::min(x, w - x), std::min(y, h - y));
}
}  // namespace

// Made whole at the ring's size rather than nine-sliced: the slices' seams showed across the thin bands.
std::shared_ptr<const gx::Sprite> FocusRing::picture(int width, int height, int radius, Bands bands) {
  static std::vector<std::shared_ptr<const gx::Sprite>> made;
  const std::string key = "focus-ring-" + std::to_string(width) + "x" + std::to_string(height) + "-" +
                          std::to_string(radius) + "-" + std::to_string(bands.outerDark) + "-" +
                          std::to_string(bands.light) + "-" + std::to_string(bands.innerDark);
  for (const auto& s : made)
    if (s->path == key) return s;
  const int w = width * kPixelsPerUnit, h = height * kPixelsPerUnit;
  const float r = static_cast<float>(radius * kPixelsPerUnit);
  // A dark edge outside and in, white between: the white reads on dark screens, the dark on white buttons.
  const float outerDark = bands.outerDark * kPixelsPerUnit, white = (bands.outerDark + bands.light) * kPixelsPerUnit,
              all = bands.total() * kPixelsPerUnit;
  auto px = std::make_shared<std::vector<unsigned char>>(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float d = inside(x + 0.5f, y + 0.5f, static_cast<float>(w), static_cast<float>(h), r);
      if (d > all + 1) continue;
      float alpha = clamp01(d + 0.5f) * clamp01(all - d + 0.5f);
      float light = clamp01(d - outerDark + 0.5f) * clamp01(white - d + 0.5f);
      unsigned char* p = &(*px)[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      p[0] = static_cast<unsigned char>(std::lround(15 + light * 240));
      p[1] = static_cast<unsigned char>(std::lround(30 + light * 225));
      p[2] = static_cast<unsigned char>(std::lround(51 + light * 204));
      p[3] = static_cast<unsigned char>(std::lround(alpha * 255));
    }
  auto s = std::make_shared<gx::Sprite>();
  s->path = key;
  s->pixelWidth = w;
  s->pixelHeight = h;
  s->pixelsPerUnit = 100.f * kPixelsPerUnit;
  s->pixels = px;
  // A screen has a few sizes of button; the pictures of the last few are kept.
  if (made.size() >= 8) made.erase(made.begin());
  made.push_back(s);
  return s;
}

gx::GameObject* FocusRing::shownOn() { return ring_ ? target_.get() : nullptr; }
gx::GameObject* FocusRing::ring() { return ring_.get(); }

void FocusRing::show(gx::GameObject* target) {
  if (target && target == shownOn()) return;
  if (gx::GameObject* old = ring_.get()) gx::Destroy(old);
  ring_.reset();
  target_.reset();
  if (!target) return;
  auto* around = target->GetComponent<gx::RectTransform>();
  if (!around) return;
  const gx::Vec2 size = around->size();
  // Corners a little rounder than the buttons' own, so the ring follows round buttons well enough.
  const float shortSide = std::min(size.x, size.y);
  const float out = 2 * (kGap + kWidth);
  const int radius = static_cast<int>(std::clamp(std::round(shortSide * 0.3f / 2) * 2, 12.f, 48.f));
  const int width = static_cast<int>(std::lround(size.x + out)), height = static_cast<int>(std::lround(size.y + out));
  gx::GameObject* go = gx::GameObject::create("focusRing", target);
  auto* rt = go->AddComponent<gx::RectTransform>();
  rt->setAnchors({0, 0}, {1, 1});
  rt->sizeDelta = {static_cast<float>(width) - size.x, static_cast<float>(height) - size.y};
  rt->setAnchoredPosition({0, 0});
  auto* img = go->AddComponent<gx::Image>();
  img->sprite = picture(width, height, radius);
  img->raycastTarget = false;
  ring_ = go;
  target_ = target;
}

}  // namespace gravenix
