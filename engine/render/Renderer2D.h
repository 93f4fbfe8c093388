// Owns the SDL renderer and draws each frame: camera background, world, then UI.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/DrawList.h"
#include "engine/render/Painter.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace gx {

class Graphic;
class Painter;

// Headless (no window) it draws with SDL's software renderer into an off-screen surface of the
// window size, which needs no display and gives the same bytes on every run.
class Renderer2D : public System {
 public:
  static Renderer2D& get();

  // window null: headless. software: SDL's software renderer even with a window. False (logged)
  // when no renderer can be made; the game then runs without drawing.
  bool init(SDL_Window* window, bool software);
  void shutdown();
  bool ready() const { return renderer_ != nullptr; }
  bool headless() const { return window_ == nullptr; }
  SDL_Renderer* sdl() const { return renderer_; }

  // Sets Screen's size and, headless, the off-screen surface's.
  void setWindowSize(int w, int h);

  // Draws the current scene state into the back buffer without presenting; false when the frame
  // would be the same as the one last drawn and was skipped (force draws it regardless).
  bool drawFrame(bool force = false);
  // The next frame is drawn and presented even if it looks the same (the window lost its pixels).
  void invalidate() { drawnOnce_ = false; }
  // Writes the last frame (headless) or a fresh draw of the current state (windowed) as a PNG.
  // False, with the reason in error when given, when the frame cannot be read or the file written whole.
  bool screenshot(const std::string& path, std::string* error = nullptr);
  // Off: each frame is still laid out and described by every graphic, but no pixel is filled until a
  // screenshot asks for one. Long headless plays spend nearly all their time filling pixels otherwise.
  void setPixels(bool on);
  bool pixels() const { return pixels_; }
  long framesDrawn() const { return frames_; }
  long framesSkipped() const { return framesSkipped_; }
  // Of the frames drawn, those painted only where they changed, and how many items all drawn frames
  // painted.
  long framesInParts() const { return framesInParts_; }
  long itemsPainted() const { return itemsPainted_; }
  // The pixels of all the changed parts painted, over every frame drawn in parts.
  long long pixelsInParts() const { return pixelsInParts_; }
  // A check for tests and GRAVENIX_CHECK_FRAMES=1: every frame painted in parts is painted again
  // whole and compared with what was shown; mismatches are counted and the first is logged.
  void setCheckFrames(bool on) { checkFrames_ = on; }
  long framesMismatched() const { return framesMismatched_; }

  void onRender() override;
  void onReset() override;
  int order() const override { return 1000; }

 private:
  Renderer2D() = default;
  void sendVisibility();
  void drawEffects(Painter& p, Graphic& g);
  void paint(Painter& p, const std::vector<DrawItem>& items, const PixelRect& vp, size_t begin, size_t end);
  // The picture players see, when the software renderer draws: the window's surface, or the
  // headless target. Null with the accelerated renderer.
  SDL_Surface* front() const;
  // The parts of the screen where this frame differs from the last one drawn, or none when the whole
  // frame has to be painted again.
  bool damage(const std::vector<uint64_t>& hashes, const std::vector<PixelRect>& rects,
              std::vector<SDL_Rect>& out) const;
  // Whether the parts are few enough pixels to be worth painting apart from the rest.
  bool worthParts(const std::vector<SDL_Rect>& parts) const;
  // Widens the parts until every item that must be painted whole and reaches into them lies inside
  // one; false when they have grown past the share of the screen worth painting in parts.
  bool holdWhole(const std::vector<bool>& whole, const std::vector<PixelRect>& rects,
                 std::vector<SDL_Rect>& parts) const;
  void checkFrame(SDL_Surface* front, const std::vector<DrawItem>& items, const PixelRect& vp, Color bg, Painter& p);
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* target_ = nullptr;
  bool software_ = false;
  long frames_ = 0;
  long framesSkipped_ = 0;
  long framesInParts_ = 0;
  long itemsPainted_ = 0;
  long long pixelsInParts_ = 0;
  bool checkFrames_ = false;
  long framesMismatched_ = 0;
  bool drawnOnce_ = false;
  bool pixels_ = true;
  uint64_t lastFingerprint_ = 0;
  // The last drawn frame: what decides the whole picture (viewport, background, size, textures
  // made) and, per item in drawing order, its fingerprint and the pixels it touches.
  uint64_t lastFrameKey_ = 0;
  std::vector<uint64_t> lastItems_;
  std::vector<PixelRect> lastRects_;
  // With the software renderer the front (the window's surface, or the headless target) keeps the
  // last frame, and a frame that changed in a few places is painted and shown only there.
  std::vector<SDL_Rect> shown_;
  bool registered_ = false;
};

}  // namespace gx
