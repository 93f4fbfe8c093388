// Camera registry and the world/screen/window conversions.
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Screen.h"

namespace gx {

GX_REGISTER(Camera) {
  t.field("orthographicSize", &Camera::orthographicSize)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("depth", &Camera::depth);
}

namespace {
std::vector<Camera*>& registry() {
  static std::vector<Camera*> cams;
  return cams;
}
}  // namespace

const std::vector<Camera*>& Camera::allCameras() { return registry(); }

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : registry()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

void Camera::OnEnable() {
  auto& r = registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Camera::OnDisable() {
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Vec2 Camera::viewSize() const {
  float size = orthographicSize > 0 ? orthographicSize : 6.4f;
  // 2 * size high at the reference aspect; a taller window shows more above and below, never less beside.
  float h = 2 * size;
  return {h * Screen::referenceWidth / Screen::referenceHeight, h * (Screen::viewHeight() / Screen::referenceHeight)};
}

Bounds Camera::viewBounds() const {
  Vec3 c = transform().position();
  Vec2 s = viewSize();
  return {{c.x - s.x / 2, c.y - s.y / 2, -1e9f}, {c.x + s.x / 2, c.y + s.y / 2, 1e9f}};
}

Affine Camera::worldToWindow() const {
  PixelRect vp = Screen::viewport();
  Bounds b = viewBounds();
  Vec2 s = viewSize();
  float kx = vp.width() / s.x, ky = vp.height() / s.y;
  Affine m;
  m.a = kx;
  m.tx = vp.x0 - b.min.x * kx;
  m.d = -ky;
  m.ty = vp.y1 + b.min.y * ky;
  return m;
}

Affine Camera::worldToWindowOf(const Camera* cam) {
  if (cam) return cam->worldToWindow();
  PixelRect vp = Screen::viewport();
  float viewH = 12.8f * (Screen::viewHeight() / Screen::referenceHeight);
  Affine m;
  m.a = vp.width() / 7.2f;
  m.tx = vp.x0 + 3.6f * m.a;
  m.d = -vp.height() / viewH;
  m.ty = vp.y0 - viewH / 2 * m.d;
  return m;
}

float Camera::pixelsPerUnitOf(const Camera* cam) {
  return cam ? cam->pixelsPerUnit() : Screen::viewport().height() / (12.8f * (Screen::viewHeight() / Screen::referenceHeight));
}

float Camera::pixelsPerUnit() const { return Screen::viewport().height() / viewSize().y; }

Vec2 Camera::WindowToScreen(Vec2 w) { return {w.x, static_cast<float>(Screen::height()) - w.y}; }
Vec2 Camera::ScreenToWindow(Vec2 s) { return {s.x, static_cast<float>(Screen::height()) - s.y}; }

Vec3 Camera::WindowToWorldPoint(Vec2 window) const {
  Vec3 p = worldToWindow().inverse().apply({window.x, window.y, 0});
  return {p.x, p.y, transform().position().z};
}

Vec2 Camera::WorldToWindowPoint(Vec3 world) const { return worldToWindow().apply(world).xy(); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec3 p = WindowToWorldPoint(ScreenToWindow(screen.xy()));
  p.z += screen.z;
  return p;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec2 s = WindowToScreen(WorldToWindowPoint(world));
  return {s.x, s.y, world.z - transform().position().z};
}

}  // namespace gx
