// Pans a camera with one finger, kept inside a rectangle of the map.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gravenix {

class CameraControls : public gx::Component {
 public:
  enum class DragAxes { XY = 0, X = 1, y = 2 };

  float dragSpeed = 10;
  // Lower-left and upper-right corners of the area the camera may show.
  gx::Vec2 sizeX{-15, -10};
  gx::Vec2 sizeY{15, 10};
  DragAxes dragAxes = DragAxes::XY;
  gx::Vec3 defaultPosition;
  // Half-size of the map; the map is twice this.
  gx::Vec2 bounds{15, 10};

  void Awake() override;
  void Start() override;
  void Update() override;

  // Holds the camera's x and y inside the ranges that keep its view on the map.
  void clampPosition();

 private:
  gx::Vec2 centre_, halfSize_;
  float mapX_ = 0, mapY_ = 0;
};

}  // namespace gravenix
