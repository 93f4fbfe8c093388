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
  // Writes the last frame (headless) or a fresh draw of the current state (windowed) as a PNG.
  bool screenshot(const std::string& path);
  // Off: each frame is still laid out and described by every graphic, but no pixel is filled until a
  // screenshot asks for one. Long headless plays spend nearly all their time filling pixels otherwise.
  void setPixels(bool on);
  bool pixels() const { return pixels_; }
  long framesDrawn() const { return frames_; }
  long framesSkipped() const { return framesSkipped_; }
  // An unchanged screen is still redrawn this often (frames), in case a texture changed in place.
  static constexpr long kMaxSkippedFrames = 60;

  void onRender() override;
  void onReset() override;
  int order() const override { return 1000; }

 private:
  Renderer2D() = default;
  void sendVisibility();
  void drawEffects(Painter& p, Graphic& g);
  void paint(Painter& p, const std::vector<DrawItem>& items, const PixelRect& vp);
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* target_ = nullptr;
  long frames_ = 0;
  long framesSkipped_ = 0;
  bool drawnOnce_ = false;
  bool pixels_ = true;
  uint64_t lastFingerprint_ = 0;
  bool registered_ = false;
};

}  // namespace gx
