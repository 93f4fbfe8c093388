// Draws a sprite in the world at its transform, tinted, optionally flipped or nine-sliced to a size.
#pragma once

#include <memory>

#include "engine/core/Resources.h"
#include "engine/render/Graphic.h"
#include "engine/render/WorldRenderers.h"

namespace gx {

enum class SpriteDrawMode { Simple = 0, Sliced = 1 };

class SpriteRenderer : public Graphic {
 public:
  std::shared_ptr<const Sprite> sprite;
  bool flipX = false, flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  // Size in the sprite's units when sliced.
  Vec2 size{1, 1};

  // The rendered box in world space (zero-sized at the position when there is no sprite).
  Bounds bounds() const;
  // The drawn area in the object's own space.
  Bounds localBounds() const;

  void draw(Painter& p) override;
  bool worldBounds(Bounds& out) const override;
  bool isWorldRenderer() const override { return true; }
  bool hitTest(Vec3 world) const override;

 private:
  WorldRenderers::Entry worldEntry_{this};
};

}  // namespace gx
