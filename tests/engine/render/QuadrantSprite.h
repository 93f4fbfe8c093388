// A sprite of four flat quadrants written to a picture file, for tests that check where and how pictures land.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Resources.h"

namespace gx {

// n by n pixels, one world unit, named path; colour(left, top) gives each quadrant's colour.
template <class Colour>
std::shared_ptr<Sprite> quadrantSprite(const std::filesystem::path& file, const std::string& path, int n,
                                       Colour colour) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      SDL_Color c = colour(x < n / 2, y < n / 2);
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
    }
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
  auto sp = std::make_shared<Sprite>();
  sp->path = path;
  sp->file = file;
  sp->pixelWidth = sp->pixelHeight = n;
  sp->pixelsPerUnit = static_cast<float>(n);
  return sp;
}

}  // namespace gx
