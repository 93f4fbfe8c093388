// The root of a UI tree: gives it a size in canvas units and a place over the camera's view.
#pragma once

#include "engine/core/Component.h"

namespace gx {

class Camera;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// A screen-space canvas at the root of a scene is kept over its camera's view: centred on the camera,
// sized by its CanvasScaler (720x1280 units by default, taller in a window taller than that) and scaled
// so that one canvas unit is 0.01 world units at the default camera size. World objects under it move with the UI and the other
// way round. Overlay canvases draw after the world; camera and world-space canvases draw in the world
// pass at their sortingOrder and z.
class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  bool overrideSorting = false;
  int sortingOrder = 0;
  float planeDistance = 10;

  // Places a root screen-space canvas and sets its rectangle; layout runs this before hit tests and drawing.
  void place();
  // The size in canvas units a screen-space canvas takes.
  Vec2 canvasSize() const;
  // World units per canvas unit for a screen-space canvas.
  float unitScale() const;
  bool isRootCanvas() const;
  // True when this canvas orders its own subtree (a root canvas, or one that overrides sorting).
  bool sortsItself() const { return isRootCanvas() || overrideSorting; }

  void Awake() override;
};

}  // namespace gx
