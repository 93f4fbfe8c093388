// Resampling a turned quad into a one-to-one picture by fixed-point stepping along each row.
#include "engine/render/TurnedCopies.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/ScaledCopies.h"

namespace gx {

namespace {
// Pictures and read-back textures not asked for in this many frames are let go.
constexpr long kUnusedFrames = 120;
// Turned pictures kept at once: the same picture drawn twice in a frame (a shadow under it, the
// check of a frame painted in parts) is resampled once.
constexpr size_t kSlots = 4;
constexpr int kFracBits = 16;
constexpr double kOne = 1 << kFracBits;
}  // namespace

TurnedCopies& TurnedCopies::get() {
  static TurnedCopies c;
  return c;
}

void TurnedCopies::bind(SDL_Renderer* r) {
  for (auto& s : slots_)
    if (s.tex && renderer_) SDL_DestroyTexture(s.tex);
  slots_.clear();
  for (auto& [id, s] : sources_)
    if (s.pixels) SDL_FreeSurface(s.pixels);
  sources_.clear();
  renderer_ = r;
}

TurnedCopies::Source& TurnedCopies::source(SDL_Texture* tex, uintptr_t id) {
  auto it = sources_.find(id);
  if (it != sources_.end()) {
    it->second.lastUsed = frame_;
    return it->second;
  }
  Source& s = sources_[id];
  s.lastUsed = frame_;
  Uint32 format = 0;
  int tw = 0, th = 0;
  if (SDL_QueryTexture(tex, &format, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return s;
  if (SDL_BYTESPERPIXEL(format) != 4 || format == SDL_PIXELFORMAT_ARGB2101010 || SDL_ISPIXELFORMAT_FOURCC(format))
    return s;
  // A streaming texture of the software renderer is its picture in memory, read where it lies at each
  // use; a static one cannot be locked, and its pixels come back once through a copy to a scratch target.
  void* px = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(tex, nullptr, &px, &pitch) == 0) {
    SDL_UnlockTexture(tex);
    s.inPlace = true;
    return s;
  }
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  SDL_Texture* scratch = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, tw, th);
  SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, format);
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureBlendMode(tex, &mode);
  SDL_GetTextureColorMod(tex, &r, &g, &b);
  SDL_GetTextureAlphaMod(tex, &a);
  bool read = false;
  if (scratch && whole && SDL_SetRenderTarget(renderer_, scratch) == 0) {
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Rect all{0, 0, tw, th};
    read = SDL_RenderCopy(renderer_, tex, &all, &all) == 0 &&
           SDL_RenderReadPixels(renderer_, nullptr, format, whole->pixels, whole->pitch) == 0;
    SDL_SetRenderTarget(renderer_, before);
  }
  SDL_SetTextureBlendMode(tex, mode);
  SDL_SetTextureColorMod(tex, r, g, b);
  SDL_SetTextureAlphaMod(tex, a);
  if (scratch) SDL_DestroyTexture(scratch);
  if (read) {
    s.pixels = whole;
  } else if (whole) {
    SDL_FreeSurface(whole);
  }
  return s;
}

TurnedCopies::Turned TurnedCopies::turn(SDL_Texture* tex, const SDL_Vertex& p00, const SDL_Vertex& p10,
                                        const SDL_Vertex& p01, int outW, int outH) {
  if (!renderer_ || !tex || outW <= 0 || outH <= 0) return {};
  uintptr_t id = ScaledCopies::get().idOf(tex);
  const float key[14] = {p00.position.x,           p00.position.y,          p10.position.x,  p10.position.y,
                         p01.position.x,           p01.position.y,          p00.tex_coord.x, p00.tex_coord.y,
                         p10.tex_coord.x,          p10.tex_coord.y,         p01.tex_coord.x, p01.tex_coord.y,
                         static_cast<float>(outW), static_cast<float>(outH)};
  for (auto& s : slots_)
    if (s.id == id && std::memcmp(s.key, key, sizeof key) == 0) {
      s.lastUsed = frame_;
      if (auto it = sources_.find(id); it != sources_.end()) it->second.lastUsed = frame_;
      return {s.tex, s.src, s.dst};
    }

  double ex = p10.position.x - p00.position.x, ey = p10.position.y - p00.position.y;
  double fx = p01.position.x - p00.position.x, fy = p01.position.y - p00.position.y;
  double det = ex * fy - ey * fx;
  if (!std::isfinite(det) || std::fabs(det) < 1e-6) return {};
  double xs[4] = {p00.position.x, p10.position.x, p01.position.x, p10.position.x + fx};
  double ys[4] = {p00.position.y, p10.position.y, p01.position.y, p10.position.y + fy};
  double lx = *std::min_element(xs, xs + 4), hx = *std::max_element(xs, xs + 4);
  double ly = *std::min_element(ys, ys + 4), hy = *std::max_element(ys, ys + 4);
  int x0 = static_cast<int>(std::max(0.0, std::floor(lx))),
      x1 = static_cast<int>(std::min<double>(outW, std::ceil(hx)));
  int y0 = static_cast<int>(std::max(0.0, std::floor(ly))),
      y1 = static_cast<int>(std::min<double>(outH, std::ceil(hy)));
  if (x1 <= x0 || y1 <= y0) return {};
  int w = x1 - x0, h = y1 - y0;

  Source& src = source(tex, id);
  SDL_Surface* view = nullptr;
  if (src.inPlace) {
    Uint32 tf = 0;
    int tw = 0, th = 0, pitch = 0;
    void* px = nullptr;
    if (SDL_QueryTexture(tex, &tf, nullptr, &tw, &th) != 0 || SDL_LockTexture(tex, nullptr, &px, &pitch) != 0)
      return {};
    view = SDL_CreateRGBSurfaceWithFormatFrom(px, tw, th, 32, pitch, tf);
    if (!view) {
      SDL_UnlockTexture(tex);
      return {};
    }
  }
  // Unlocks an in-place source however the resampling ends.
  struct Release {
    SDL_Texture* tex;
    SDL_Surface* view;
    ~Release() {
      if (!view) return;
      SDL_FreeSurface(view);
      SDL_UnlockTexture(tex);
    }
  } release{tex, view};
  if (!view && !src.pixels) return {};
  const SDL_Surface* sp = view ? view : src.pixels;

  // The slot this picture last had, unless it is in use this frame, else the one unused the longest.
  Slot* slot = nullptr;
  for (auto& s : slots_)
    if (s.id == id && s.lastUsed < frame_) slot = &s;
  if (!slot && slots_.size() < kSlots) slot = &slots_.emplace_back();
  if (!slot)
    slot = &*std::min_element(slots_.begin(), slots_.end(),
                              [](const Slot& a, const Slot& b) { return a.lastUsed < b.lastUsed; });
  // The corners around the quad are see-through, so a picture without alpha (an opaque one) is turned
  // into the same layout with alpha, its texels made opaque.
  Uint32 format = sp->format->format;
  Uint32 opaque = 0;
  if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_BGR888) {
    format = format == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888;
    opaque = 0xFF000000u;
  } else if (!SDL_ISPIXELFORMAT_ALPHA(format)) {
    return {};
  }
  if (!slot->tex || slot->w < w || slot->h < h || slot->format != format) {
    if (slot->tex) SDL_DestroyTexture(slot->tex);
    // Streaming, so its pixels are written in place; a little room spares a new one as the quad breathes.
    slot->w = std::max(w + 8, slot->format == format ? slot->w : 0);
    slot->h = std::max(h + 8, slot->format == format ? slot->h : 0);
    slot->format = format;
    slot->tex = SDL_CreateTexture(renderer_, slot->format, SDL_TEXTUREACCESS_STREAMING, slot->w, slot->h);
    if (slot->tex) SDL_SetTextureBlendMode(slot->tex, SDL_BLENDMODE_BLEND);
  }
  slot->id = 0;
  if (!slot->tex) return {};
  void* out = nullptr;
  int pitch = 0;
  SDL_Rect part{0, 0, w, h};
  if (SDL_LockTexture(slot->tex, &part, &out, &pitch) != 0) return {};

  // Each pixel centre goes back to the quad's own coordinates (s, t in [0, 1)) and on to the texture;
  // all four are straight lines along a row, so a row costs one division-free step per pixel.
  int tw = sp->w, th = sp->h;
  double du_s = (p10.tex_coord.x - p00.tex_coord.x) * tw, du_t = (p01.tex_coord.x - p00.tex_coord.x) * tw;
  double dv_s = (p10.tex_coord.y - p00.tex_coord.y) * th, dv_t = (p01.tex_coord.y - p00.tex_coord.y) * th;
  double u0 = p00.tex_coord.x * tw, v0 = p00.tex_coord.y * th;
  double sdx = fy / det, tdx = -ey / det;
  auto fixed = [](double v) { return static_cast<int64_t>(std::llround(v * kOne)); };
  int64_t stepS = fixed(sdx), stepT = fixed(tdx);
  int64_t stepU = fixed(du_s * sdx + du_t * tdx), stepV = fixed(dv_s * sdx + dv_t * tdx);
  const auto* texels = static_cast<const Uint8*>(sp->pixels);
  const int64_t one = 1 << kFracBits;
  // Where along a row a quad coordinate running from c by step per pixel lies in [0, 1): pixels
  // [from, to), widened by a pixel each way, which the per-pixel test then settles.
  auto inside = [](double c, double step, double& from, double& to) {
    if (step == 0) {
      if (c < 0 || c >= 1) to = -1e9;
      return;
    }
    double a = -c / step, b = (1 - c) / step;
    if (a > b) std::swap(a, b);
    from = std::max(from, a - 1);
    to = std::min(to, b + 1);
  };
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out) + static_cast<size_t>(y) * pitch);
    double cx = x0 + 0.5 - p00.position.x, cy = y0 + y + 0.5 - p00.position.y;
    double s = (cx * fy - cy * fx) / det, t = (ex * cy - ey * cx) / det;
    double from = 0, to = w;
    inside(s, sdx, from, to);
    inside(t, tdx, from, to);
    int a = static_cast<int>(std::clamp(std::ceil(from), 0.0, static_cast<double>(w)));
    int b = static_cast<int>(std::clamp(std::floor(to), static_cast<double>(a), static_cast<double>(w)));
    std::memset(row, 0, sizeof(Uint32) * a);
    std::memset(row + b, 0, sizeof(Uint32) * (w - b));
    int64_t S = fixed(s) + a * stepS, T = fixed(t) + a * stepT;
    int64_t U = fixed(u0 + du_s * s + du_t * t) + a * stepU, V = fixed(v0 + dv_s * s + dv_t * t) + a * stepV;
    auto texel = [&](int64_t u, int64_t v) {
      int ui = std::clamp(static_cast<int>(u >> kFracBits), 0, tw - 1);
      int vi = std::clamp(static_cast<int>(v >> kFracBits), 0, th - 1);
      return reinterpret_cast<const Uint32*>(texels + static_cast<size_t>(vi) * sp->pitch)[ui] | opaque;
    };
    auto tested = [&](int x) {
      int64_t k = x - a, sk = S + k * stepS, tk = T + k * stepT;
      row[x] = sk < 0 || sk >= one || tk < 0 || tk >= one ? 0 : texel(U + k * stepU, V + k * stepV);
    };
    // Two pixels in from either end of the span every centre is well inside the quad.
    int in0 = std::min(b, a + 2), in1 = std::max(in0, b - 2);
    for (int x = a; x < in0; ++x) tested(x);
    int64_t u = U + (in0 - a) * stepU, v = V + (in0 - a) * stepV;
    // A picture turned a little crosses a texel row only every few dozen pixels: between crossings the
    // row of texels stays, and while the columns stay inside the picture no clamp is needed either.
    for (int x = in0; x < in1;) {
      int64_t vRow = v >> kFracBits;
      int run = in1 - x;
      if (stepV > 0)
        run = static_cast<int>(std::min<int64_t>(run, (((vRow + 1) << kFracBits) - v + stepV - 1) / stepV));
      else if (stepV < 0)
        run = static_cast<int>(std::min<int64_t>(run, (v - (vRow << kFracBits)) / -stepV + 1));
      const auto* line = reinterpret_cast<const Uint32*>(
          texels + static_cast<size_t>(std::clamp(static_cast<int>(vRow), 0, th - 1)) * sp->pitch);
      int64_t uLast = u + (run - 1) * stepU;
      if (std::min(u, uLast) >= 0 && (std::max(u, uLast) >> kFracBits) < tw) {
        for (int k = 0; k < run; ++k, u += stepU) row[x + k] = line[u >> kFracBits] | opaque;
      } else {
        for (int k = 0; k < run; ++k, u += stepU)
          row[x + k] = line[std::clamp(static_cast<int>(u >> kFracBits), 0, tw - 1)] | opaque;
      }
      v += run * stepV;
      x += run;
    }
    for (int x = in1; x < b; ++x) tested(x);
  }
  SDL_UnlockTexture(slot->tex);
  ++made_;
  slot->id = id;
  std::memcpy(slot->key, key, sizeof key);
  slot->src = part;
  slot->dst = {x0, y0, w, h};
  slot->lastUsed = frame_;
  return {slot->tex, slot->src, slot->dst};
}

void TurnedCopies::endFrame() {
  ++frame_;
  for (auto it = slots_.begin(); it != slots_.end();)
    if (frame_ - it->lastUsed > kUnusedFrames) {
      if (it->tex && renderer_) SDL_DestroyTexture(it->tex);
      it = slots_.erase(it);
    } else {
      ++it;
    }
  for (auto it = sources_.begin(); it != sources_.end();)
    if (frame_ - it->second.lastUsed > kUnusedFrames) {
      if (it->second.pixels) SDL_FreeSurface(it->second.pixels);
      it = sources_.erase(it);
    } else {
      ++it;
    }
}

}  // namespace gx
