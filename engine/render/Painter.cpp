// Vertex building for quads and nine-slice grids.
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/NumberRange.h"
#include "engine/render/RunPicture.h"
#include "engine/render/ScaledCopies.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TurnedCopies.h"

namespace gx {

namespace {
constexpr float kMaxTexelPx = 256;
// Far beyond any target, and small enough that sums of two stay inside int.
constexpr double kMaxPixel = 1 << 28;

// SDL turns a float rectangle into whole pixels by its position and size separately, so neighbouring
// nine-slice cells can leave a one-pixel gap; rounding both edges keeps shared edges shared.
SDL_FRect snapped(const SDL_FRect& r) {
  float x0 = std::round(r.x), y0 = std::round(r.y);
  return {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}

// A picture without alpha drawn at full strength is a plain copy; blending it would give the same pixels
// at several times the cost.
SDL_BlendMode blendFor(Uint32 format, Uint8 alpha) {
  return alpha == 255 && !SDL_ISPIXELFORMAT_ALPHA(format) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

void Painter::mix(const void* data, size_t bytes) {
  // FNV-1a's step a word at a time (every drawn item is described every frame, a thousand on the level
  // chooser, and byte by byte that was a tenth of the screen's idle cost), with a shift after each product
  // so high bits reach the low ones. Each step maps the state one to one, so two descriptions that differ
  // in a single word never share a fingerprint; at 64 bits any other collision is not a practical worry.
  constexpr uint64_t kPrime = 1099511628211ull;
  auto* b = static_cast<const unsigned char*>(data);
  uint64_t h = hash_;
  for (; bytes >= 8; b += 8, bytes -= 8) {
    uint64_t w;
    std::memcpy(&w, b, 8);
    h = (h ^ w) * kPrime;
    h ^= h >> 29;
  }
  if (bytes > 0) {
    // The tail carries its length, so "ab" and "ab\0" differ.
    uint64_t w = static_cast<uint64_t>(bytes) << 59;
    std::memcpy(&w, b, bytes);
    h = (h ^ w) * kPrime;
    h ^= h >> 29;
  }
  hash_ = h;
}

void Painter::touch(float x0, float y0, float x1, float y1) {
  if (!allFinite(x0, y0, x1, y1)) return;
  // A pixel beyond the rounding of any edge, so the area never falls short of what SDL fills.
  PixelRect r{std::floor(x0) - 1, std::floor(y0) - 1, std::ceil(x1) + 1, std::ceil(y1) + 1};
  r = r.intersect({0, 0, static_cast<float>(outW_), static_cast<float>(outH_)});
  if (clip_)
    r = r.intersect({std::floor(clip_->x0), std::floor(clip_->y0), std::ceil(clip_->x1), std::ceil(clip_->y1)});
  if (r.empty()) return;
  touched_ = touched_.empty() ? r
                              : PixelRect{std::min(touched_.x0, r.x0), std::min(touched_.y0, r.y0),
                                          std::max(touched_.x1, r.x1), std::max(touched_.y1, r.y1)};
}

void Painter::touchAll(const std::vector<SDL_Vertex>& verts) {
  // The corners' box first: a corner off the target must still widen the part that is on it.
  if (verts.empty()) return;
  float x0 = verts[0].position.x, y0 = verts[0].position.y, x1 = x0, y1 = y0;
  for (auto& v : verts) {
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  touch(x0, y0, x1, y1);
}

void Painter::setClip(const std::optional<PixelRect>& clip) {
  if (recording_) {
    bool has = clip.has_value();
    mixValue(has);
    if (has) mixValue(*clip);
  } else if (!r_) {
    return;
  }
  clip_ = clip;
  clipped_ = clip.has_value();
  if (!clip) {
    if (!recording_) SDL_RenderSetClipRect(r_, nullptr);
    return;
  }
  // Whole pixels within SDL's reach; a clip area from a broken position clips everything.
  auto px = [](float v) { return wholeNumber<int>(std::clamp<double>(v, -kMaxPixel, kMaxPixel)).value_or(0); };
  SDL_Rect rc{px(std::floor(clip->x0)), px(std::floor(clip->y0)), 0, 0};
  rc.w = std::max(0, px(std::ceil(clip->x1)) - rc.x);
  rc.h = std::max(0, px(std::ceil(clip->y1)) - rc.y);
  if (!allFinite(clip->x0, clip->y0, clip->x1, clip->y1)) rc = {0, 0, 0, 0};
  // An empty SDL clip rect means "no clipping", so a fully clipped area gets a rect off the target.
  if (rc.w == 0 || rc.h == 0) rc = {-10, -10, 1, 1};
  clipRect_ = rc;
  if (!recording_) SDL_RenderSetClipRect(r_, &rc);
}

bool Painter::stretchable(const SDL_FRect& px, int outW, int outH) const {
  // SDL cuts a scaled copy that the clip area cuts before stretching it, which samples it otherwise;
  // one wholly inside the clip, or one it stretches whole first because it leaves the target, comes
  // out as a copy of the picture stretched beforehand.
  if (!clipped_) return true;
  if (px.x < 0 || px.y < 0 || px.x + px.w > static_cast<float>(outW) || px.y + px.h > static_cast<float>(outH))
    return true;
  return px.x >= static_cast<float>(clipRect_.x) && px.y >= static_cast<float>(clipRect_.y) &&
         px.x + px.w <= static_cast<float>(clipRect_.x + clipRect_.w) &&
         px.y + px.h <= static_cast<float>(clipRect_.y + clipRect_.h);
}

template <class Draw>
void Painter::limited(Draw&& draw) {
  if (!limits_) {
    draw();
    return;
  }
  for (const SDL_Rect& part : *limits_) {
    SDL_Rect cut = part;
    if (clipped_ && !SDL_IntersectRect(&clipRect_, &part, &cut)) continue;
    SDL_RenderSetClipRect(r_, &cut);
    draw();
  }
  if (clipped_)
    SDL_RenderSetClipRect(r_, &clipRect_);
  else
    SDL_RenderSetClipRect(r_, nullptr);
}

void Painter::grid(SDL_Texture* tex, const Affine& localToWorld, const float* xs, int nx, const float* ys, int ny,
                   const float* us, const float* vs, Color c) {
  Affine m = view_ * localToWorld;
  const bool aligned = axisAligned(m);
  if (recording_) {
    mixValue(tex);
    // An unturned picture is drawn as copies and fills of whole pixels, which copyCells folds in as it
    // works them out: a decoration creeping by a fraction of a pixel leaves its draws, and so the frame,
    // the same. Turned ones are resampled from the exact corners.
    if (!aligned) {
      mixValue(localToWorld);
      mix(xs, sizeof(float) * std::max(nx, 0));
      mix(ys, sizeof(float) * std::max(ny, 0));
      mix(us, sizeof(float) * std::max(nx, 0));
      mix(vs, sizeof(float) * std::max(ny, 0));
    }
    mixValue(c);
    mixValue(alpha_);
    mixValue(offset_);
    bool fx = effectColor_.has_value();
    mixValue(fx);
    if (fx) mixValue(*effectColor_);
    // On to the same arithmetic as a real draw, which only notes where it would paint.
  } else if (!r_) {
    return;
  }
  if (nx < 2 || ny < 2) return;
  if (effectColor_) c = {effectColor_->r, effectColor_->g, effectColor_->b, effectColor_->a * c.a};
  float a = c.a * alpha_;
  if (a <= 0) return;
  SDL_Color col{channel(c.r), channel(c.g), channel(c.b), channel(a)};
  // Plain colours (panels, particles without a sprite) fill without sampling a texture at all.
  if (tex && tex == TextureCache::get().white()) tex = nullptr;
  if (aligned) {
    copyCells(tex, m, xs, nx, ys, ny, us, vs, col);
    return;
  }
  // Turned and drawn as triangles, a picture kept as runs needs its whole pixels.
  if (tex && !recording_) tex = TextureCache::get().full(tex);
  verts_.clear();
  idx_.clear();
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      Vec3 p = m.apply({xs[i], ys[j], 0});
      // SDL turns vertex positions into fixed point; a non-finite one is undefined there.
      if (!allFinite(p.x + offset_.x, p.y + offset_.y, us[i], vs[j])) return;
      verts_.push_back({{p.x + offset_.x, p.y + offset_.y}, col, {us[i], vs[j]}});
    }
  // A turned quad resampled beforehand is drawn as a one-to-one copy, which can be cut; triangles cannot.
  bool turnable = nx == 2 && ny == 2 && tex && xs[1] > xs[0] && ys[1] > ys[0] && TurnedCopies::get().bound();
  if (recording_) {
    touchAll(verts_);
    if (!turnable) whole_ = true;
    return;
  }
  if (turnable) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(r_, &outW, &outH);
    TurnedCopies::Turned t = TurnedCopies::get().turn(tex, verts_[0], verts_[1], verts_[2], outW, outH);
    // Reading a texture back the first time moves the clip; it is ours again either way.
    SDL_RenderSetClipRect(r_, clipped_ ? &clipRect_ : nullptr);
    if (t.tex) {
      SDL_SetTextureColorMod(t.tex, col.r, col.g, col.b);
      SDL_SetTextureAlphaMod(t.tex, col.a);
      limited([&] { SDL_RenderCopy(r_, t.tex, &t.src, &t.dst); });
      triangles_ += 2;
      return;
    }
  }
  for (int j = 0; j + 1 < ny; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;  // collapsed cell of a small nine-slice
      int p = j * nx + i;
      idx_.insert(idx_.end(), {p, p + 1, p + nx + 1, p, p + nx + 1, p + nx});
    }
  if (idx_.empty()) return;
  if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  auto triangles = [&] {
    SDL_RenderGeometry(r_, tex, verts_.data(), static_cast<int>(verts_.size()), idx_.data(),
                       static_cast<int>(idx_.size()));
  };
  // A quad that could not be resampled was still noted as one to cut: it stays inside the parts.
  if (turnable)
    limited(triangles);
  else
    triangles();
  triangles_ += static_cast<long>(idx_.size() / 3);
}

bool Painter::axisAligned(const Affine& m) {
  float scale = std::fabs(m.a) + std::fabs(m.d) + std::fabs(m.b) + std::fabs(m.c);
  return std::fabs(m.b) <= 1e-5f * scale && std::fabs(m.c) <= 1e-5f * scale;
}

// Unrotated pictures go through plain, linearly filtered copies (the software triangle filler samples
// the nearest texel). Each cell is first cut to the clip area: the triangle filler drops whole
// triangles whose corners lie tens of thousands of pixels away (a zoomed-in backdrop), and a copy
// larger than the target would make SDL build a scaled surface of that size.
void Painter::copyCells(SDL_Texture* tex, const Affine& m, const float* xs, int nx, const float* ys, int ny,
                        const float* us, const float* vs, SDL_Color col) {
  int tw = 0, th = 0;
  Uint32 format = 0;
  // A picture kept as runs is filled into the frame where it is copied one to one at full strength; drawn
  // any other way, or into another target, it is drawn from its whole pixels.
  const RunPicture* runs = tex ? TextureCache::get().runs(tex) : nullptr;
  if (runs) {
    format = runs->format();
    tw = runs->width();
    th = runs->height();
  } else if (tex) {
    SDL_QueryTexture(tex, &format, nullptr, &tw, &th);
  }
  auto prepare = [&](SDL_Texture* t) {
    SDL_SetTextureColorMod(t, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t, col.a);
    SDL_SetTextureBlendMode(t, blendFor(format, col.a));
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  };
  bool plain = col.r == 255 && col.g == 255 && col.b == 255 && col.a == 255;
  if (runs && !recording_ && !(plain && frame_ && frame_->format->BytesPerPixel == 4)) {
    tex = TextureCache::get().full(tex);
    runs = nullptr;
  }
  if (!recording_ && tex && !runs) {
    prepare(tex);
  } else if (!recording_ && !tex) {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
  }
  int outW = outW_, outH = outH_;
  if (!recording_) SDL_GetRendererOutputSize(r_, &outW, &outH);
  PixelRect area = clip_ ? clip_->intersect({0, 0, static_cast<float>(outW), static_cast<float>(outH)})
                         : PixelRect{0, 0, static_cast<float>(outW), static_cast<float>(outH)};
  for (int j = 0; j + 1 < ny; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      Vec3 p0 = m.apply({xs[i], ys[j], 0});
      Vec3 p1 = m.apply({xs[i + 1], ys[j + 1], 0});
      float x0 = p0.x + offset_.x, x1 = p1.x + offset_.x, y0 = p0.y + offset_.y, y1 = p1.y + offset_.y;
      float u0 = us[i], u1 = us[i + 1], v0 = vs[j], v1 = vs[j + 1];
      // An object at a broken (infinite or NaN) position draws nothing rather than reach the casts below.
      if (!allFinite(x0, x1, y0, y1, u0, u1, v0, v1)) continue;
      // Window order, left to right and top to bottom; the texture coordinates follow their corners.
      if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(u0, u1);
      }
      if (y0 > y1) {
        std::swap(y0, y1);
        std::swap(v0, v1);
      }
      float cx0 = std::max(x0, area.x0), cx1 = std::min(x1, area.x1);
      float cy0 = std::max(y0, area.y0), cy1 = std::min(y1, area.y1);
      if (cx1 <= cx0 || cy1 <= cy0) continue;
      float cu0 = u0 + (u1 - u0) * (cx0 - x0) / (x1 - x0), cu1 = u0 + (u1 - u0) * (cx1 - x0) / (x1 - x0);
      float cv0 = v0 + (v1 - v0) * (cy0 - y0) / (y1 - y0), cv1 = v0 + (v1 - v0) * (cy1 - y0) / (y1 - y0);
      SDL_FRect dst{cx0, cy0, cx1 - cx0, cy1 - cy0};
      ++triangles_;
      if (!tex) {
        SDL_FRect px = snapped(dst);
        if (recording_) {
          mixValue(px);
          touch(px.x, px.y, px.x + px.w, px.y + px.h);
        } else {
          limited([&] { SDL_RenderFillRectF(r_, &px); });
        }
        continue;
      }
      float sx0 = cu0 * static_cast<float>(tw), sx1 = cu1 * static_cast<float>(tw);
      float sy0 = cv0 * static_cast<float>(th), sy1 = cv1 * static_cast<float>(th);
      float kx = sx1 > sx0 ? dst.w / (sx1 - sx0) : 0, ky = sy1 > sy0 ? dst.h / (sy1 - sy0) : 0;
      // Mirrored cells would need SDL's rotation code, and widening a cut cell to whole texels is
      // only safe while texels are small (SDL crashes on copies far larger than the target): both
      // go as triangles over the cut cell.
      if (cu0 > cu1 || cv0 > cv1 || kx > kMaxTexelPx || ky > kMaxTexelPx) {
        SDL_Vertex q[4] = {{{cx0, cy0}, col, {cu0, cv0}},
                           {{cx1, cy0}, col, {cu1, cv0}},
                           {{cx1, cy1}, col, {cu1, cv1}},
                           {{cx0, cy1}, col, {cu0, cv1}}};
        const int qi[6] = {0, 1, 2, 0, 2, 3};
        if (recording_) {
          mix(q, sizeof q);
          touch(cx0, cy0, cx1, cy1);
          whole_ = true;
        } else {
          SDL_RenderGeometry(r_, tex, q, 4, qi, 6);
        }
        continue;
      }
      // A copy's source is whole texels: a cut that falls inside a texel widens to the texel's edge
      // and the destination widens with it (by under one texel; SDL's clip trims the excess).
      float fx0 = std::floor(sx0 + 1e-3f), fx1 = std::max(fx0 + 1, std::ceil(sx1 - 1e-3f));
      float fy0 = std::floor(sy0 + 1e-3f), fy1 = std::max(fy0 + 1, std::ceil(sy1 - 1e-3f));
      if (!allFinite(fx0, fx1, fy0, fy1) || fx1 > kMaxPixel || fy1 > kMaxPixel || fx0 < -kMaxPixel || fy0 < -kMaxPixel)
        continue;
      SDL_Rect src{static_cast<int>(fx0), static_cast<int>(fy0), static_cast<int>(fx1 - fx0),
                   static_cast<int>(fy1 - fy0)};
      SDL_FRect wide{dst.x - (sx0 - fx0) * kx, dst.y - (sy0 - fy0) * ky, (fx1 - fx0) * kx, (fy1 - fy0) * ky};
      if (kx <= 0 || ky <= 0) wide = dst;
      SDL_FRect px = snapped(wide);
      bool oneToOne = src.w == static_cast<int>(px.w) && src.h == static_cast<int>(px.h);
      if (recording_) {
        // All that decides this copy's pixels: which texels, and the whole pixels they land on.
        mixValue(src);
        mixValue(px);
        touch(px.x, px.y, px.x + px.w, px.y + px.h);
        // One cell painted whole paints the item whole: the rest need not ask for their stretched copies.
        if (!oneToOne && !whole_ && !(stretchable(px, outW, outH) &&
                           ScaledCopies::get().has(tex, src, static_cast<int>(px.w), static_cast<int>(px.h))))
          whole_ = true;
      } else if (oneToOne && runs) {
        copyRuns(*runs, src, px);
      } else if (oneToOne) {
        limited([&] { SDL_RenderCopyF(r_, tex, &src, &px); });
      } else {
        if (runs) {
          // A cell of a picture kept as runs is stretched after all: this cell and the rest are drawn
          // from its whole pixels.
          tex = TextureCache::get().full(tex);
          runs = nullptr;
          prepare(tex);
        }
        SDL_Texture* ready = stretchable(px, outW, outH) ? ScaledCopies::get().find(tex, src, static_cast<int>(px.w),
                                                                                      static_cast<int>(px.h))
                                                         : nullptr;
        if (ready) {
          SDL_SetTextureColorMod(ready, col.r, col.g, col.b);
          SDL_SetTextureAlphaMod(ready, col.a);
          Uint32 readyFormat = 0;
          SDL_QueryTexture(ready, &readyFormat, nullptr, nullptr, nullptr);
          SDL_SetTextureBlendMode(ready, blendFor(readyFormat, col.a));
          SDL_Rect all{0, 0, static_cast<int>(px.w), static_cast<int>(px.h)};
          limited([&] { SDL_RenderCopyF(r_, ready, &all, &px); });
        } else {
          SDL_RenderCopyF(r_, tex, &src, &px);
        }
      }
    }
}

void Painter::copyRuns(const RunPicture& runs, const SDL_Rect& src, const SDL_FRect& px) {
  // SDL's own queued draws land first, so the order of the frame's draws holds.
  SDL_RenderFlush(r_);
  int dx = static_cast<int>(px.x), dy = static_cast<int>(px.y);
  SDL_Rect whole{0, 0, frame_->w, frame_->h};
  SDL_Rect inClip = whole;
  if (clipped_ && !SDL_IntersectRect(&clipRect_, &whole, &inClip)) return;
  bool drawn = true;
  if (!limits_) {
    drawn = runs.copyTo(frame_, src, dx, dy, inClip);
  } else {
    for (const SDL_Rect& part : *limits_) {
      SDL_Rect cut{};
      if (SDL_IntersectRect(&inClip, &part, &cut)) drawn = runs.copyTo(frame_, src, dx, dy, cut) && drawn;
    }
  }
  static bool warned = false;  // once: the same picture would say it every frame
  if (!drawn && !warned) {
    warned = true;
    Log::warning("Painter: a picture kept as runs could not be filled into the frame");
  }
}

void Painter::geometry(SDL_Texture* tex, std::vector<SDL_Vertex>& verts, const std::vector<int>& idx) {
  if (recording_) {
    mixValue(tex);
    mix(verts.data(), verts.size() * sizeof(SDL_Vertex));
    mix(idx.data(), idx.size() * sizeof(int));
    mixValue(alpha_);
    if (!idx.empty()) {
      touchAll(verts);
      whole_ = true;
    }
    return;
  }
  if (!r_ || verts.empty() || idx.empty()) return;
  if (tex) tex = TextureCache::get().full(tex);
  for (auto& v : verts)
    if (!allFinite(v.position.x, v.position.y, v.tex_coord.x, v.tex_coord.y)) return;
  if (alpha_ < 1)
    for (auto& v : verts) v.color.a = static_cast<Uint8>(std::lround(v.color.a * std::clamp(alpha_, 0.f, 1.f)));
  if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(r_, tex, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
  triangles_ += static_cast<long>(idx.size() / 3);
}

void Painter::quad(SDL_Texture* tex, const Affine& localToWorld, float x0, float y0, float x1, float y1, Color c,
                   float uLeft, float uRight, float vBottom, float vTop) {
  float xs[2] = {x0, x1}, ys[2] = {y0, y1}, us[2] = {uLeft, uRight}, vs[2] = {vBottom, vTop};
  grid(tex, localToWorld, xs, 2, ys, 2, us, vs, c);
}

}  // namespace gx
