// Stretching pictures once, between frames, the way SDL's software renderer would on each draw.
#include "engine/render/ScaledCopies.h"

#include <iterator>

namespace gx {

namespace {
// Stretched pictures not drawn for this many frames are let go, and all of them together stay within this
// many bytes (a window's worth of full-screen pictures, a few times over). A copy pays while its part of
// the screen is painted again frame after frame (behind a moving car, under a growing picture); kept for
// two seconds after, the copies of still buttons painted once and of the sizes a growing picture passed
// through were most of the game's memory in copies.
constexpr long kUnusedFrames = 8;
constexpr size_t kMaxBytes = 24u << 20;
// At most this many pictures are stretched between two frames, so a new screen does not stall one.
constexpr size_t kMakePerFrame = 8;
}  // namespace

ScaledCopies& ScaledCopies::get() {
  static ScaledCopies c;
  return c;
}

void ScaledCopies::bind(SDL_Renderer* r) {
  for (auto& [k, e] : entries_)
    if (e.tex && renderer_) SDL_DestroyTexture(e.tex);
  entries_.clear();
  askedAt_.clear();
  toMake_.clear();
  bytes_ = 0;
  renderer_ = r;
}

uintptr_t ScaledCopies::idOf(SDL_Texture* tex) {
  // A texture made where a freed one was gets no user data, so the two never share stretched copies.
  auto id = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(tex));
  if (!id) {
    id = nextId_++;
    SDL_SetTextureUserData(tex, reinterpret_cast<void*>(id));
  }
  return id;
}

SDL_Texture* ScaledCopies::find(SDL_Texture* tex, const SDL_Rect& src, int w, int h) {
  if (!renderer_ || !tex || w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0) return nullptr;
  Key k{idOf(tex), src.x, src.y, src.w, src.h, w, h};
  auto it = entries_.find(k);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.tex;
  }
  auto& at = askedAt_[k];
  if (at == frame_ - 1 && toMake_.size() < kMakePerFrame) toMake_.push_back({tex, k});
  at = frame_;
  return nullptr;
}

bool ScaledCopies::has(SDL_Texture* tex, const SDL_Rect& src, int w, int h) const {
  if (!renderer_ || !tex) return false;
  auto id = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(tex));
  if (!id) return false;
  auto it = entries_.find(Key{id, src.x, src.y, src.w, src.h, w, h});
  return it != entries_.end() && it->second.tex;
}

SDL_Texture* ScaledCopies::make(SDL_Texture* source, const Key& k) {
  Uint32 format = 0;
  int tw = 0, th = 0;
  if (SDL_QueryTexture(source, &format, nullptr, &tw, &th) != 0) return nullptr;
  // SDL stretches only four-byte pixels in place; other layouts it converts first.
  if (SDL_BYTESPERPIXEL(format) != 4 || format == SDL_PIXELFORMAT_ARGB2101010 || SDL_ISPIXELFORMAT_FOURCC(format))
    return nullptr;
  // A streaming texture of the software renderer is its picture in memory: stretched from where it lies.
  void* px = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(source, nullptr, &px, &pitch) == 0) {
    SDL_Texture* out = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, k.dw, k.dh);
    void* opx = nullptr;
    int opitch = 0;
    bool ok = false;
    if (out && SDL_LockTexture(out, nullptr, &opx, &opitch) == 0) {
      SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(px, tw, th, 32, pitch, format);
      SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(opx, k.dw, k.dh, 32, opitch, format);
      SDL_Rect src{k.x, k.y, k.w, k.h};
      ok = from && to && SDL_SoftStretchLinear(from, &src, to, nullptr) == 0;
      if (from) SDL_FreeSurface(from);
      if (to) SDL_FreeSurface(to);
      SDL_UnlockTexture(out);
    }
    SDL_UnlockTexture(source);
    if (!ok && out) {
      SDL_DestroyTexture(out);
      out = nullptr;
    }
    return out;
  }
  // Otherwise the texture's own pixels, read back through a plain one-to-one copy.
  SDL_Texture* scratch = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, tw, th);
  SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, format);
  SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, k.dw, k.dh, 32, format);
  SDL_Texture* out = nullptr;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureBlendMode(source, &mode);
  SDL_GetTextureColorMod(source, &r, &g, &b);
  SDL_GetTextureAlphaMod(source, &a);
  if (scratch && whole && stretched && SDL_SetRenderTarget(renderer_, scratch) == 0) {
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Rect all{0, 0, tw, th};
    bool read = SDL_RenderCopy(renderer_, source, &all, &all) == 0 &&
                SDL_RenderReadPixels(renderer_, nullptr, format, whole->pixels, whole->pitch) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_Rect src{k.x, k.y, k.w, k.h};
    if (read && SDL_SoftStretchLinear(whole, &src, stretched, nullptr) == 0) {
      // Streaming, since SDL run-length encodes static pictures without alpha, which it then blends
      // by other code than the plain scratch picture it would stretch into.
      out = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, k.dw, k.dh);
      if (out && SDL_UpdateTexture(out, nullptr, stretched->pixels, stretched->pitch) != 0) {
        SDL_DestroyTexture(out);
        out = nullptr;
      }
    }
  }
  SDL_SetTextureBlendMode(source, mode);
  SDL_SetTextureColorMod(source, r, g, b);
  SDL_SetTextureAlphaMod(source, a);
  if (scratch) SDL_DestroyTexture(scratch);
  if (whole) SDL_FreeSurface(whole);
  if (stretched) SDL_FreeSurface(stretched);
  return out;
}

void ScaledCopies::drop(std::map<Key, Entry>::iterator it) {
  if (it->second.tex) SDL_DestroyTexture(it->second.tex);
  bytes_ -= it->second.bytes;
  entries_.erase(it);
}

void ScaledCopies::endFrame() {
  if (!renderer_) return;
  for (auto& ask : toMake_) {
    if (entries_.count(ask.key)) continue;
    size_t size = static_cast<size_t>(ask.key.dw) * static_cast<size_t>(ask.key.dh) * 4;
    if (size > kMaxBytes / 4) continue;
    Entry e;
    e.tex = make(ask.source, ask.key);
    e.lastUsed = frame_;
    e.bytes = e.tex ? size : 0;
    bytes_ += e.bytes;
    if (e.tex) ++made_;
    // A picture that cannot be stretched here keeps its entry, empty, so it is not tried every frame.
    entries_[ask.key] = e;
  }
  toMake_.clear();
  for (auto it = entries_.begin(); it != entries_.end();) {
    auto next = std::next(it);
    if (frame_ - it->second.lastUsed > kUnusedFrames) drop(it);
    it = next;
  }
  while (bytes_ > kMaxBytes && !entries_.empty()) {
    auto oldest = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->second.tex && it->second.lastUsed < oldest->second.lastUsed) oldest = it;
    drop(oldest);
  }
  for (auto it = askedAt_.begin(); it != askedAt_.end();)
    it = frame_ - it->second > 1 ? askedAt_.erase(it) : std::next(it);
  ++frame_;
}

}  // namespace gx
