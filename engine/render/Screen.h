// The window the game draws into and the letterboxed area of the reference aspect that cameras fill.
#pragma once

#include <utility>

#include "engine/render/PixelRect.h"

namespace gx {

class Screen {
 public:
  static constexpr int referenceWidth = 720;
  static constexpr int referenceHeight = 1280;

  // Window size in pixels; 720x1280 until the app loop or a test sets it.
  static int width();
  static int height();
  // Sizes below one pixel or absurdly large are logged and ignored.
  static void setSize(int w, int h);
  // The largest rectangle of the reference aspect centred in the window; the bars around it stay empty.
  static PixelRect viewport();
  // Window pixels per reference pixel inside the viewport.
  static float scale();
  // The window for a browser page of this size: all of it on a page no wider than the reference aspect
  // (a portrait phone), else the reference aspect at the page's height. An empty page gets half the
  // reference size.
  static std::pair<int, int> pageWindowSize(double pageWidth, double pageHeight);
};

}  // namespace gx
