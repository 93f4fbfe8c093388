// Sprite drawing and its bounds.
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Painter.h"
#include "engine/render/TextureCache.h"

namespace gx {

// Draws a sprite at its transform, either as one textured quad or nine-sliced to a chosen size,
// and reports the space it takes up. Drawing, hit testing and world bounds all start from the same
// local box, so a change to localBounds() moves all three together.
GX_REGISTER(SpriteRenderer) {
  Graphic::describe(t);
  t.field("sprite", &SpriteRenderer::sprite)
      .field("flipX", &SpriteRenderer::flipX)
      .field("flipY", &SpriteRenderer::flipY)
      .field("drawMode", &SpriteRenderer::drawMode)
      .field("size", &SpriteRenderer::size);
}

Bounds SpriteRenderer::localBounds() const {
  if (!sprite) return {};
  if (drawMode == SpriteDrawMode::Sliced) {
    // The pivot is a fraction of the size: a 4x2 box with pivot (0.5, 0.5) runs from (-2, -1) to
    // (2, 1).
    Vec3 mn{-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, 0};
    return {mn, mn + Vec3{size.x, size.y, 0}};
  }
  return sprite->localBounds();
}

Bounds SpriteRenderer::bounds() const {
  Affine m = transform().localToWorld();
  Bounds lb = localBounds();
  Vec3 c[4] = {m.apply({lb.min.x, lb.min.y, 0}), m.apply({lb.min.x, lb.max.y, 0}), m.apply({lb.max.x, lb.max.y, 0}),
               m.apply({lb.max.x, lb.min.y, 0})};
  // Starts from a real corner, since a zero box would pull the world origin into the result.
  Bounds b{c[0], c[0]};
  for (auto& p : c) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), p.z};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), p.z};
  }
  return b;
}

bool SpriteRenderer::worldBounds(Bounds& out) const {
  out = bounds();
  return sprite != nullptr;
}

bool SpriteRenderer::hitTest(Vec3 world) const {
  if (!sprite) return false;
  // Testing in local space keeps a turned sprite's hit area to its own box, not the larger upright
  // one from bounds().
  Vec3 p = transform().InverseTransformPoint(world);
  Bounds lb = localBounds();
  return lb.contains(p.xy());
}

void SpriteRenderer::draw(Painter& p) {
  if (!sprite) return;
  SDL_Texture* tex = TextureCache::get().of(sprite.get());
  Affine m = transform().localToWorld();
  Bounds lb = localBounds();
  // Flips swap texture coordinates and leave the corners alone.
  float uL = flipX ? 1.f : 0.f, uR = 1 - uL, vB = flipY ? 0.f : 1.f, vT = 1 - vB;
  if (drawMode == SpriteDrawMode::Sliced) {
    // Borders are sprite pixels, so they keep their size in the sprite's units however large the sprite is.
    NineSlice::draw(p, tex, m, lb.min.x, lb.min.y, lb.max.x, lb.max.y, *sprite, 1.f / sprite->pixelsPerUnit,
                    drawColor(), flipX, flipY);
    return;
  }
  p.quad(tex, m, lb.min.x, lb.min.y, lb.max.x, lb.max.y, drawColor(), uL, uR, vB, vT);
}

}  // namespace gx
