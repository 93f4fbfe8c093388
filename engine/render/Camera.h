// An orthographic camera looking down +z, scaled to fit the window's viewport.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gx {

// Screen points follow the bottom-left-origin pixel convention of game code; window points are
// top-left-origin pixels as SDL and the driver see them. The camera's view fills Screen::viewport(): it is
// 2*orthographicSize high at the reference aspect and keeps that width in a taller window, showing more
// above and below; rotation of the camera is not applied.
class Camera : public Component {
 public:
  float orthographicSize = 6.4f;
  Color backgroundColor{0, 0, 0, 1};
  float depth = 0;

  // The enabled camera tagged "MainCamera", else the first enabled camera; null when there is none.
  static Camera* main();
  static const std::vector<Camera*>& allCameras();

  // Visible width and height in world units.
  Vec2 viewSize() const;
  Bounds viewBounds() const;

  // screen.z is the distance in front of the camera; the result's z is the camera's z plus that.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // The result's z is the world point's distance in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 WindowToWorldPoint(Vec2 window) const;
  Vec2 WorldToWindowPoint(Vec3 world) const;
  static Vec2 WindowToScreen(Vec2 window);
  static Vec2 ScreenToWindow(Vec2 screen);

  // World to window pixels (top-left origin), for drawing.
  Affine worldToWindow() const;
  // Window pixels per world unit.
  float pixelsPerUnit() const;
  // The same for a camera or, when null, a default camera at the origin.
  static Affine worldToWindowOf(const Camera* cam);
  static float pixelsPerUnitOf(const Camera* cam);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace gx
