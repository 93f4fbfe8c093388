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
  float a = c.a * alpha_;
  if (a <= 0) return;
  SDL_Color col{channel(c.r), channel(c.g), channel(c.b), channel(a)};
  Affine m = view_ * localToWorld;
  verts_.clear();
  idx_.clear();
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      Vec3 p = m.apply({xs[i], ys[j], 0});
      verts_.push_back({{p.x, p.y}, col, {us[i], vs[j]}});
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
