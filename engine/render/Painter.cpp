// Vertex building for quads and nine-slice grids.
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace gx {

namespace {
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

void Painter::setClip(const std::optional<PixelRect>& clip) {
  if (!r_) return;
  if (!clip) {
    SDL_RenderSetClipRect(r_, nullptr);
    return;
  }
  SDL_Rect rc{static_cast<int>(std::floor(clip->x0)), static_cast<int>(std::floor(clip->y0)), 0, 0};
  rc.w = std::max(0, static_cast<int>(std::ceil(clip->x1)) - rc.x);
  rc.h = std::max(0, static_cast<int>(std::ceil(clip->y1)) - rc.y);
  // An empty SDL clip rect means "no clipping", so a fully clipped area gets a rect off the target.
  if (rc.w == 0 || rc.h == 0) rc = {-10, -10, 1, 1};
  SDL_RenderSetClipRect(r_, &rc);
}

void Painter::grid(SDL_Texture* tex, const Affine& localToWorld, const float* xs, int nx, const float* ys, int ny,
                   const float* us, const float* vs, Color c) {
  if (!r_ || nx < 2 || ny < 2) return;
  if (effectColor_) c = {effectColor_->r, effectColor_->g, effectColor_->b, effectColor_->a * c.a};
  float a = c.a * alpha_;
  if (a <= 0) return;
  SDL_Color col{channel(c.r), channel(c.g), channel(c.b), channel(a)};
  Affine m = view_ * localToWorld;
  if (axisAligned(m)) {
    copyCells(tex, m, xs, nx, ys, ny, us, vs, col);
    return;
  }
  verts_.clear();
  idx_.clear();
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      Vec3 p = m.apply({xs[i], ys[j], 0});
      verts_.push_back({{p.x + offset_.x, p.y + offset_.y}, col, {us[i], vs[j]}});
    }
  for (int j = 0; j + 1 < ny; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;  // collapsed cell of a small nine-slice
      int p = j * nx + i;
      idx_.insert(idx_.end(), {p, p + 1, p + nx + 1, p, p + nx + 1, p + nx});
    }
  if (idx_.empty()) return;
  SDL_RenderGeometry(r_, tex, verts_.data(), static_cast<int>(verts_.size()), idx_.data(),
                     static_cast<int>(idx_.size()));
  triangles_ += static_cast<long>(idx_.size() / 3);
}

bool Painter::axisAligned(const Affine& m) {
  float scale = std::fabs(m.a) + std::fabs(m.d) + std::fabs(m.b) + std::fabs(m.c);
  return std::fabs(m.b) <= 1e-5f * scale && std::fabs(m.c) <= 1e-5f * scale;
}

// Unrotated pictures go through plain (linearly filtered) copies: SDL's software triangle filler
// samples without filtering, and in this SDL version it misdraws and can crash on large textures.
void Painter::copyCells(SDL_Texture* tex, const Affine& m, const float* xs, int nx, const float* ys, int ny,
                        const float* us, const float* vs, SDL_Color col) {
  int tw = 0, th = 0;
  if (tex) {
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  } else {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
  }
  for (int j = 0; j + 1 < ny; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      Vec3 p0 = m.apply({xs[i], ys[j], 0});
      Vec3 p1 = m.apply({xs[i + 1], ys[j + 1], 0});
      SDL_FRect dst{std::min(p0.x, p1.x) + offset_.x, std::min(p0.y, p1.y) + offset_.y, std::fabs(p1.x - p0.x),
                    std::fabs(p1.y - p0.y)};
      if (dst.w <= 0 || dst.h <= 0) continue;
      ++triangles_;
      if (!tex) {
        SDL_RenderFillRectF(r_, &dst);
        continue;
      }
      float u0 = us[i], u1 = us[i + 1], v0 = vs[j], v1 = vs[j + 1];
      SDL_Rect src{static_cast<int>(std::lround(std::min(u0, u1) * static_cast<float>(tw))),
                   static_cast<int>(std::lround(std::min(v0, v1) * static_cast<float>(th))), 0, 0};
      src.w = static_cast<int>(std::lround(std::max(u0, u1) * static_cast<float>(tw))) - src.x;
      src.h = static_cast<int>(std::lround(std::max(v0, v1) * static_cast<float>(th))) - src.y;
      if (src.w <= 0 || src.h <= 0) continue;
      int flip = SDL_FLIP_NONE;
      if (((p1.x - p0.x) < 0) != ((u1 - u0) < 0)) flip |= SDL_FLIP_HORIZONTAL;
      if (((p1.y - p0.y) < 0) != ((v1 - v0) < 0)) flip |= SDL_FLIP_VERTICAL;
      SDL_RenderCopyExF(r_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
}

void Painter::geometry(SDL_Texture* tex, std::vector<SDL_Vertex>& verts, const std::vector<int>& idx) {
  if (!r_ || verts.empty() || idx.empty()) return;
  if (alpha_ < 1)
    for (auto& v : verts) v.color.a = static_cast<Uint8>(std::lround(v.color.a * std::clamp(alpha_, 0.f, 1.f)));
  SDL_RenderGeometry(r_, tex, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
  triangles_ += static_cast<long>(idx.size() / 3);
}

void Painter::quad(SDL_Texture* tex, const Affine& localToWorld, float x0, float y0, float x1, float y1, Color c,
                   float uLeft, float uRight, float vBottom, float vTop) {
  float xs[2] = {x0, x1}, ys[2] = {y0, y1}, us[2] = {uLeft, uRight}, vs[2] = {vBottom, vTop};
  grid(tex, localToWorld, xs, 2, ys, 2, us, vs, c);
}

}  // namespace gx
