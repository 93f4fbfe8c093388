// Turned and scaled pictures resampled by our own affine stepping, for SDL's software renderer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <vector>

namespace gx {

// SDL's software renderer fills a textured triangle point by point through its generic blitter, which
// makes a picture turned by a few degrees (the breathing title) cost more than the rest of the screen.
// Here the quad is resampled once into a picture as large as its whole-pixel bounds, transparent
// around it, the nearest texel for each pixel centre as SDL's triangle filler takes it; the painter
// then draws that as a one-to-one copy, which SDL blends fast and which comes out the same pixel for
// pixel when cut to the changed parts of a frame.
class TurnedCopies {
 public:
  static TurnedCopies& get();

  // Only with the software renderer; off, turn() always answers null.
  void bind(SDL_Renderer* r);
  bool bound() const { return renderer_ != nullptr; }

  struct Turned {
    SDL_Texture* tex = nullptr;  // null: draw the quad as triangles
    SDL_Rect src{}, dst{};       // the part of tex to copy one to one, and where to
  };
  // The parallelogram p00, p10, p01 (window pixels; the fourth corner is p10 + p01 - p00) with their
  // texture coordinates, of texture tex, on a target of outW x outH. A static texture's pixels are read
  // back through a scratch target the first time, so it may change the render target and clip in
  // between; the caller sets its clip again.
  Turned turn(SDL_Texture* tex, const SDL_Vertex& p00, const SDL_Vertex& p10, const SDL_Vertex& p01, int outW,
              int outH);
  // Lets go of pictures not asked for in a while.
  void endFrame();
  long made() const { return made_; }

 private:
  struct Source {
    SDL_Surface* pixels = nullptr;  // null: this texture cannot be read back; triangles it is
    bool inPlace = false;           // read where it lies at each use (a streaming texture)
    long lastUsed = 0;
  };
  struct Slot {
    uintptr_t id = 0;
    float key[14] = {};  // the corners, their texture coordinates and the target's size
    SDL_Texture* tex = nullptr;
    Uint32 format = 0;
    int w = 0, h = 0;  // the texture's size, at least the part in use
    SDL_Rect src{}, dst{};
    long lastUsed = -1;
  };
  Source& source(SDL_Texture* tex, uintptr_t id);
  SDL_Renderer* renderer_ = nullptr;
  std::map<uintptr_t, Source> sources_;
  std::vector<Slot> slots_;
  long frame_ = 0;
  long made_ = 0;
};

}  // namespace gx
