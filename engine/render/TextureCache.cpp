// Lazy sprite texture loading with SDL2_image, tied to the renderer generation.
#include "engine/render/TextureCache.h"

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

SDL_Texture* TextureCache::fromSurface(SDL_Surface* s) {
  if (!renderer_ || !s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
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
      fresh->tex = fromSurface(surf);
      SDL_FreeSurface(surf);
    }
    if (!fresh->tex) {
      if (!held) Log::warning("TextureCache: cannot read image for sprite '" + s->path + "': " + SDL_GetError());
      fresh->failed = true;
    }
  } else {
    fresh->failed = true;  // made in code: drawn as its colour
  }
  s->texture = fresh;
  return fresh->failed ? white() : fresh->tex;
}

}  // namespace gx
