// Lazy sprite texture loading with SDL2_image, tied to the renderer generation.
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/render/Screen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/RunPicture.h"

namespace gx {

namespace {
// Lives in Sprite::texture. A texture from an earlier renderer was freed with that renderer, so only one
// made under the current binding is destroyed here (also when a new window size made it stale).
struct SpriteTexture {
  SDL_Texture* tex = nullptr;
  long generation = 0;
  long binding = 0;
  bool failed = false;
  ~SpriteTexture() {
    if (!tex || binding != TextureCache::get().binding()) return;
    TextureCache::get().dropPacked(tex);
    SDL_DestroyTexture(tex);
  }
};

// Below this many pixels a picture is not worth the look for runs.
constexpr int kPackFrom = 256 * 256;
}  // namespace

struct TextureCache::Packed {
  std::unique_ptr<RunPicture> runs;
  SDL_Texture* full = nullptr;
};

TextureCache& TextureCache::get() {
  static TextureCache c;
  return c;
}

void TextureCache::bind(SDL_Renderer* r) {
  if (r == renderer_) return;
  if (white_ && renderer_) SDL_DestroyTexture(white_);
  white_ = nullptr;
  for (auto& [standIn, p] : packed_)
    if (p->full && renderer_) SDL_DestroyTexture(p->full);
  packed_.clear();
  renderer_ = r;
  ++binding_;
  SDL_RendererInfo info{};
  software_ = r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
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
  // only what it shows, at the size it is shown: less memory, and the software renderer copies most
  // pictures 1:1 instead of scaling them (through a scaled copy of its own) every frame.
  float f = Screen::scale() / 2.f;
  return f > 0.5f + 1e-4f ? 1.f : std::max(f, 1.f / 64);
}

SDL_Surface* TextureCache::shrinkForScreen(SDL_Surface* surf, int fullW, int fullH, float f) {
  loadedAt_ = loadScale();
  if (f >= 1.f || fullW < 64 || fullH < 64) return surf;
  int w = std::max(1, static_cast<int>(std::lround(fullW * f)));
  int h = std::max(1, static_cast<int>(std::lround(fullH * f)));
  if (surf->w == w && surf->h == h) return surf;
  // The stretch filters each channel alike, so a picture already of four bytes a pixel (every QOI copy) is
  // stretched as it is rather than copied into another channel order first.
  bool direct = surf->format->BytesPerPixel == 4 && !SDL_ISPIXELFORMAT_INDEXED(surf->format->format);
  SDL_Surface* argb = direct ? surf : SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return surf;
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, argb->format->format);
  if (!small || SDL_SoftStretchLinear(argb, nullptr, small, nullptr) != 0) {
    if (small) SDL_FreeSurface(small);
    if (argb != surf) SDL_FreeSurface(argb);
    return surf;
  }
  if (argb != surf) SDL_FreeSurface(argb);
  SDL_FreeSurface(surf);
  return small;
}

SDL_Surface* TextureCache::loadForScreen(const std::filesystem::path& file, int fullW, int fullH, bool nineSlice) {
  // The art tools ship a half-size copy of every large picture (NAME@half.qoi): reading it costs none of the
  // shrinking, a quarter of the pixels and a format about nine times faster to decode than PNG, and it is the
  // very picture the shrink would make.
  // A window smaller still shrinks that copy the rest of the way.
  // Nine-slices keep the half size: their borders would fall between pixels at other scales and show seams.
  float f = loadScale();
  if (nineSlice && f < 1.f) f = 0.5f;
  if (f < 1.f) {
    std::filesystem::path half = file;
    half.replace_filename(file.stem().string() + "@half.qoi");
    std::error_code ec;
    if (std::filesystem::is_regular_file(half, ec))
      if (SDL_Surface* surf = IMG_Load(half.string().c_str())) return shrinkForScreen(surf, fullW, fullH, f);
  }
  SDL_Surface* surf = IMG_Load(file.string().c_str());
  return surf ? shrinkForScreen(surf, surf->w, surf->h, f) : nullptr;
}

void TextureCache::screenResized() {
  // Pictures loaded for a much smaller window would look soft on a larger one: load them again.
  if (renderer_ && loadedAt_ > 0 && loadScale() != loadedAt_) ++generation_;
}

SDL_Texture* TextureCache::fromSurface(SDL_Surface* s) {
  if (!renderer_ || !s) return nullptr;
  SDL_Texture* t = nullptr;
  // With the software renderer a streaming texture is a plain picture in memory that code drawing
  // turned or stretched copies can read where it lies, with no copy of it read back; a static one
  // would also be run-length encoded when it has no alpha, and then blended by other code.
  if (software_ && !SDL_ISPIXELFORMAT_INDEXED(s->format->format) && s->format->BytesPerPixel == 4) {
    t = SDL_CreateTexture(renderer_, s->format->format, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
    if (t && SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch) != 0) {
      SDL_DestroyTexture(t);
      t = nullptr;
    }
  }
  if (!t) t = SDL_CreateTextureFromSurface(renderer_, s);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  ++made_;
  return t;
}

namespace {
// A picture whose every pixel is opaque, seen through a format without alpha (same bytes, no copy), or
// null. Its texture is then copied straight where it is drawn at full strength instead of blended
// pixel by pixel, which gives the same pixels.
SDL_Surface* opaqueView(SDL_Surface* s) {
  Uint32 plain = 0;
  switch (s->format->format) {
    case SDL_PIXELFORMAT_ARGB8888:
      plain = SDL_PIXELFORMAT_RGB888;
      break;
    case SDL_PIXELFORMAT_ABGR8888:
      plain = SDL_PIXELFORMAT_BGR888;
      break;
    default:
      return nullptr;
  }
  if (SDL_MUSTLOCK(s)) return nullptr;
  const Uint32 amask = s->format->Amask;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & amask) != amask) return nullptr;
  }
  return SDL_CreateRGBSurfaceWithFormatFrom(s->pixels, s->w, s->h, 32, s->pitch, plain);
}
}  // namespace

SDL_Texture* TextureCache::of(const Sprite* s) {
  if (!s || !renderer_) return white();
  auto* held = static_cast<SpriteTexture*>(s->texture.get());
  if (held && held->generation == generation_) return held->failed ? white() : held->tex;
  auto fresh = std::make_shared<SpriteTexture>();
  fresh->generation = generation_;
  fresh->binding = binding_;
  if (!s->file.empty()) {
    bool nineSlice = s->border[0] > 0 || s->border[1] > 0 || s->border[2] > 0 || s->border[3] > 0;
    SDL_Surface* surf = loadForScreen(s->file, s->pixelWidth, s->pixelHeight, nineSlice);
    if (surf) {
      SDL_Surface* view = opaqueView(surf);
      std::unique_ptr<RunPicture> runs;
      if (view && software_ && packing_ && view->w * view->h >= kPackFrom) runs = RunPicture::pack(view);
      // The stand-in keeps the picture's layout, so code that asks it whether it has alpha is answered alike.
      if (runs) fresh->tex = SDL_CreateTexture(renderer_, runs->format(), SDL_TEXTUREACCESS_STATIC, 1, 1);
      if (fresh->tex) {
        auto p = std::make_unique<Packed>();
        p->runs = std::move(runs);
        packed_[fresh->tex] = std::move(p);
        ++made_;
      } else {
        fresh->tex = fromSurface(view ? view : surf);
      }
      if (view) SDL_FreeSurface(view);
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

const RunPicture* TextureCache::runs(SDL_Texture* tex) const {
  if (packed_.empty() || !tex) return nullptr;
  auto it = packed_.find(tex);
  return it == packed_.end() ? nullptr : it->second->runs.get();
}

SDL_Texture* TextureCache::full(SDL_Texture* tex) {
  if (packed_.empty() || !tex) return tex;
  auto it = packed_.find(tex);
  if (it == packed_.end()) return tex;
  Packed& p = *it->second;
  if (!p.full) {
    if (SDL_Surface* s = p.runs->unpack()) {
      p.full = fromSurface(s);
      SDL_FreeSurface(s);
    }
  }
  // Nothing else to draw it with: the stand-in's one pixel.
  return p.full ? p.full : tex;
}

size_t TextureCache::packedBytes() const {
  size_t n = 0;
  for (auto& [standIn, p] : packed_) {
    n += p->runs->bytes();
    if (p->full) n += static_cast<size_t>(p->runs->width()) * static_cast<size_t>(p->runs->height()) * 4;
  }
  return n;
}

void TextureCache::dropPacked(SDL_Texture* standIn) {
  auto it = packed_.find(standIn);
  if (it == packed_.end()) return;
  if (it->second->full) SDL_DestroyTexture(it->second->full);
  packed_.erase(it);
}

}  // namespace gx
