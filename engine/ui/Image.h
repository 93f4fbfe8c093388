// A UI rectangle filled with a sprite or a plain colour: simple, nine-sliced or partly filled.
#pragma once

#include <memory>

#include "engine/core/Resources.h"
#include "engine/render/Graphic.h"
#include "engine/ui/Rect.h"

namespace gx {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1 };

class Image : public Graphic {
 public:
  std::shared_ptr<const Sprite> sprite;
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  // 0 fills from the left (bottom), 1 from the right (top).
  int fillOrigin = 0;
  // Scales nine-slice borders: canvas units per sprite pixel times this.
  float pixelsPerUnitMultiplier = 1;

  // Resizes the rectangle to the sprite's pixel size.
  void SetNativeSize();
  // The area actually drawn, in own space (smaller than the rectangle when keeping the aspect).
  Rect drawnRect() const;

  void draw(Painter& p) override;
  bool worldBounds(Bounds& out) const override;
  bool drawsInsideRect() const override { return true; }
  bool hitTest(Vec3 world) const override;
};

// The rectangle of a UI object in its own space: its RectTransform's, or 100x100 around it without one.
Rect uiRectOf(const Component& c);

}  // namespace gx
