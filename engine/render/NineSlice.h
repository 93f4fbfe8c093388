// Nine-slice drawing shared by sliced sprites and sliced UI images.
#pragma once

#include "engine/core/Resources.h"

struct SDL_Texture;

namespace gx {

class Painter;

class NineSlice {
 public:
  // Fills [x0,x1]x[y0,y1] in local space keeping the sprite's borders at unitsPerPixel each; borders
  // larger than the area shrink in proportion so the corners never overlap.
  static void draw(Painter& p, SDL_Texture* tex, const Affine& localToWorld, float x0, float y0, float x1, float y1,
                   const Sprite& s, float unitsPerPixel, Color c, bool flipX = false, bool flipY = false);
};

}  // namespace gx
