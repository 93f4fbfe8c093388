// Issues textured, tinted triangles to the SDL renderer for one frame, with clipping and group alpha.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/render/PixelRect.h"

namespace gx {

class Painter {
 public:
  Painter(SDL_Renderer* r, const Affine& worldToWindow, float pixelsPerUnit)
      : r_(r), view_(worldToWindow), ppu_(pixelsPerUnit) {}
  // A painter that draws nothing and only folds every draw it is asked for into a fingerprint, so a
  // frame that would come out the same as the last one can be skipped.
  // It also notes the window pixels the draws would touch in a target of outW x outH.
  static Painter recorder(const Affine& worldToWindow, float pixelsPerUnit, int outW, int outH) {
    Painter p(nullptr, worldToWindow, pixelsPerUnit);
    p.recording_ = true;
    p.outW_ = outW;
    p.outH_ = outH;
    return p;
  }
  bool recording() const { return recording_; }
  uint64_t fingerprint() const { return hash_; }
  // Starts a fresh fingerprint and touched area, so each drawn item can get its own.
  void restartFingerprint() {
    hash_ = kFingerprintSeed;
    touched_ = {};
    whole_ = false;
  }
  // Whether a recorded draw must be painted whole: SDL samples turned and scaled pictures otherwise
  // when they are cut to a part of the target.
  bool paintsWhole() const { return whole_; }
  // Whole pixels, clip applied, that the recorded draws may change; empty when they change none.
  PixelRect touched() const { return touched_; }
  // Folds data that decides the picture but passes no draw call (the viewport, the clear colour).
  void mix(const void* data, size_t bytes);

  SDL_Renderer* sdl() const { return r_; }
  const Affine& view() const { return view_; }
  // Window pixels per world unit.
  float pixelsPerUnit() const { return ppu_; }

  // Multiplies every colour's alpha (canvas groups).
  void setAlpha(float a) { alpha_ = a; }
  float alpha() const { return alpha_; }
  void setClip(const std::optional<PixelRect>& clip);
  // Shadows and outlines: the next draws move by a window-pixel offset and take one colour (the
  // texture's own alpha still shapes them, so a glyph's shadow has the glyph's form).
  void setEffect(Vec2 offsetPx, std::optional<Color> color) {
    offset_ = offsetPx;
    effectColor_ = color;
  }

  // A grid of nx by ny points in an object's local space: xs left to right, ys bottom to top, with
  // texture coordinates us/vs (v = 0 is the image's top row). Nine-slice is a 4x4 grid, a quad 2x2.
  void grid(SDL_Texture* tex, const Affine& localToWorld, const float* xs, int nx, const float* ys, int ny,
            const float* us, const float* vs, Color c);
  // One quad over [x0,x1]x[y0,y1] in local space.
  void quad(SDL_Texture* tex, const Affine& localToWorld, float x0, float y0, float x1, float y1, Color c,
            float uLeft = 0, float uRight = 1, float vBottom = 1, float vTop = 0);

  // Ready-made triangles in window pixels (particles); their alpha is multiplied by the painter's.
  void geometry(SDL_Texture* tex, std::vector<SDL_Vertex>& verts, const std::vector<int>& idx);

  long trianglesDrawn() const { return triangles_; }

  // Limits fills, unscaled copies and turned quads resampled beforehand, which come out the same pixel
  // for pixel when cut, to these parts of the target (null: no limit). Scaled copies and triangles are
  // drawn whole, as a cut would sample them differently (the recording notes them: paintsWhole).
  void setLimits(const std::vector<SDL_Rect>* parts) { limits_ = parts; }
  // The surface the renderer draws into, for pictures kept as runs, which are filled into it straight
  // (null: they are drawn from whole copies, as into another target).
  void setFrame(SDL_Surface* frame) { frame_ = frame; }

 private:
  static bool axisAligned(const Affine& m);
  void copyCells(SDL_Texture* tex, const Affine& m, const float* xs, int nx, const float* ys, int ny, const float* us,
                 const float* vs, SDL_Color col);
  // Adds a rectangle of window pixels the current draw may change, cut to the clip and the target.
  void touch(float x0, float y0, float x1, float y1);
  void touchAll(const std::vector<SDL_Vertex>& verts);
  // Runs a draw once for each limiting part (see setLimits), or once where there are none.
  template <class Draw>
  void limited(Draw&& draw);
  // A one-to-one copy of part src of a picture kept as runs to px, cut as limited() cuts SDL's draws.
  void copyRuns(const class RunPicture& runs, const SDL_Rect& src, const SDL_FRect& px);
  // Whether SDL would draw this scaled copy as a one-to-one copy of the picture stretched whole.
  bool stretchable(const SDL_FRect& px, int outW, int outH) const;
  template <class T>
  void mixValue(const T& v) {
    mix(&v, sizeof v);
  }
  static constexpr uint64_t kFingerprintSeed = 1469598103934665603ull;
  SDL_Renderer* r_;
  bool recording_ = false;
  uint64_t hash_ = kFingerprintSeed;
  Affine view_;
  float ppu_;
  float alpha_ = 1;
  std::optional<PixelRect> clip_;
  int outW_ = 0, outH_ = 0;
  bool clipped_ = false;
  SDL_Rect clipRect_{};
  const std::vector<SDL_Rect>* limits_ = nullptr;
  SDL_Surface* frame_ = nullptr;
  PixelRect touched_;
  bool whole_ = false;
  Vec2 offset_{};
  std::optional<Color> effectColor_;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> idx_;
  long triangles_ = 0;
};

}  // namespace gx
