// One-finger panning: minus the finger's movement, scaled by speed and frame time, then clamped to the map.
#include "game/editor/CameraControls.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace gravenix {

GX_REGISTER(CameraControls) {
  t.field("dragSpeed", &CameraControls::dragSpeed)
      .field("sizeX", &CameraControls::sizeX)
      .field("sizeY", &CameraControls::sizeY)
      .field("dragAxes", &CameraControls::dragAxes)
      .field("defaultPosition", &CameraControls::defaultPosition)
      .field("bounds", &CameraControls::bounds);
}

namespace {
// A view wider than the map has no room to move: it stays on the map's centre line.
float hold(float v, float lo, float hi, float centre) { return lo > hi ? centre : std::clamp(v, lo, hi); }
}  // namespace

void CameraControls::Awake() { gameObject()->setTag("MainCamera"); }

void CameraControls::Start() {
  if (defaultPosition.x != 0 || defaultPosition.y != 0 || defaultPosition.z != 0) {
    gx::Vec3 p = transform().position();
    transform().setPosition({defaultPosition.x, defaultPosition.y, p.z});
  }
  centre_ = {(sizeX.x + sizeY.x) / 2, (sizeX.y + sizeY.y) / 2};
  halfSize_ = {(sizeY.x - sizeX.x) / 2, (sizeY.y - sizeX.y) / 2};
  mapX_ = 2 * bounds.x;
  mapY_ = 2 * bounds.y;
  clampPosition();
}

void CameraControls::clampPosition() {
  auto* cam = GetComponent<gx::Camera>();
  // The view keeps the reference aspect (letterboxed), so its half-width comes from the camera.
  gx::Vec2 view = cam ? cam->viewSize() : gx::Vec2{};
  float v = view.y / 2, h = view.x / 2;
  gx::Vec3 p = transform().position();
  float x = hold(p.x, h - mapX_ / 2 + centre_.x, centre_.x + mapX_ / 2 - h, centre_.x);
  float y = hold(p.y, v - mapY_ / 2 + centre_.y, centre_.y + mapY_ / 2 - v, centre_.y);
  transform().setPosition({x, y, p.z});
}

void CameraControls::Update() {
  if (gx::Input::touchCount() > 0) {
    gx::Touch t = gx::Input::GetTouch(0);
    if (t.phase == gx::TouchPhase::Moved) {
      gx::Vec2 d = t.deltaPosition * (-dragSpeed * gx::Time::deltaTime());
      if (dragAxes == DragAxes::X) d.y = 0;
      if (dragAxes == DragAxes::y) d.x = 0;
      gx::Vec3 p = transform().position();
      transform().setPosition({p.x + d.x, p.y + d.y, p.z});
    }
  }
  clampPosition();
}

}  // namespace gravenix
