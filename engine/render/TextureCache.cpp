// Lazy sprite texture loading with SDL2_image, tied to the renderer generation.
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace gx {

namespace {
// Lives in Sprite::texture. A texture from an earlier renderer was freed with that renderer, so
// only one of the current generation is destroyed here.
struct SpriteTexture {
  SDL_Texture* tex = nullptr;
  long generation = 0;
  bool failed = false;
  ~SpriteTexture() {
    if (tex && generation == TextureCache::get().generation()) SDL_DestroyTexture(tex);
  }
};
}  // namespace

TextureCache& TextureCache::get() {
  static TextureCache c;
  return c;
}

void TextureCache::bind(SDL_Renderer* r) {
  if (r == renderer_) return;
  if (white_ && renderer_) SDL_DestroyTexture(white_);
  white_ = nullptr;
  renderer_ = r;
  ++generation_;
}

SDL_Texture* TextureCache::white() {
  if (!renderer_) return nullptr;
  if (!white_) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    white_ = fromSurface(s);
    SDL_FreeSurface(s);
  }
  return white_;
}

float TextureCache::loadScale() {
  // Art is drawn at twice the reference size. Where the window shows fewer pixels than that, keep
  // only what it can show: less memory, and the software renderer scales far less each frame.
  return Screen::scale() / 2.f > 0.5f + 1e-4f ? 1.f : 0.5f;
}

SDL_Surface* TextureCache::shrinkForScreen(SDL_Surface* surf) {
  float f = loadScale();
  loadedAt_ = f;
  if (f >= 1.f || surf->w < 64 || surf->h < 64) return surf;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return surf;
  int w = std::max(1, static_cast<int>(std::lround(surf->w * f)));
  int h = std::max(1, static_cast<int>(std::lround(surf->h * f)));
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!small || SDL_SoftStretchLinear(argb, nullptr, small, nullptr) != 0) {
    if (small) SDL_FreeSurface(small);
    SDL_FreeSurface(argb);
    return surf;
  }
  SDL_FreeSurface(argb);
  SDL_FreeSurface(surf);
  return small;
}

void TextureCache::screenResized() {
  // Pictures loaded for a much smaller window would look soft on a larger one: load them again.
  if (renderer_ && loadedAt_ > 0 && loadScale() != loadedAt_) ++generation_;
}

SDL_Texture* TextureCache::fromSurface(SDL_Surface* s) {
  if (!renderer_ || !s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  ++made_;
  return t;
}

SDL_Texture* TextureCache::of(const Sprite* s) {
  if (!s || !renderer_) return white();
  auto* held = static_cast<SpriteTexture*>(s->texture.get());
  if (held && held->generation == generation_) return held->failed ? white() : held->tex;
  auto fresh = std::make_shared<SpriteTexture>();
  fresh->generation = generation_;
  if (!s->file.empty()) {
    SDL_Surface* surf = IMG_Load(s->file.string().c_str());
    if (surf) {
      surf = shrinkForScreen(surf);
      fresh->tex = fromSurface(surf);
      SDL_FreeSurface(surf);
    }
    if (!fresh->tex) {
      if (!held) Log::warning("TextureCache: cannot read image for sprite '" + s->path + "': " + SDL_GetError());
      fresh->failed = true;
    }
  } else if (s->pixels && s->pixelWidth > 0 && s->pixelHeight > 0 &&
             s->pixels->size() == static_cast<size_t>(s->pixelWidth) * static_cast<size_t>(s->pixelHeight) * 4) {
    SDL_Surface* surf =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(s->pixels->data()), s->pixelWidth, s->pixelHeight,
                                           32, s->pixelWidth * 4, SDL_PIXELFORMAT_RGBA32);
    if (surf) {
      fresh->tex = fromSurface(surf);
      SDL_FreeSurface(surf);
    }
    fresh->failed = !fresh->tex;
  } else {
    fresh->failed = true;  // made in code: drawn as its colour
  }
  s->texture = fresh;
  return fresh->failed ? white() : fresh->tex;
}

}  // namespace gx
