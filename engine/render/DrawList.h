// The frame's graphics in drawing order, with the group alpha, clip and hit-test state each inherits.
#pragma once

#include <optional>
#include <vector>

#include "engine/render/PixelRect.h"

namespace gx {

class Camera;
class Canvas;
class GameObject;
class Graphic;

struct DrawItem {
  Graphic* graphic = nullptr;  // null for a pointer target without a graphic (hit tests only)
  GameObject* object = nullptr;
  Canvas* canvas = nullptr;  // the canvas ordering it; null for world renderers outside any canvas
  float alpha = 1;
  std::optional<PixelRect> clip;  // window pixels
  bool ui = false;                // an image or text under a canvas
  bool blocksRaycasts = true;
  bool interactable = true;
};

class DrawList {
 public:
  // World renderers sorted by sortingOrder, then farther z first, then hierarchy order; camera and
  // world-space canvases among them by their sortingOrder and z; overlay canvases after, by their
  // sortingOrder then hierarchy, each canvas's graphics parents before children.
  static std::vector<DrawItem> build(const Camera* cam);
  // Lays out every canvas (placement, anchors, layout groups) so rectangles are current.
  static void layoutAll();
};

}  // namespace gx
