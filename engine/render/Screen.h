// The window the game draws into and the area of it that cameras fill: the reference aspect, grown taller
// in a window taller than it (a phone), letterboxed otherwise.
#pragma once

#include <utility>

#include "engine/render/PixelRect.h"

namespace gx {

class Screen {
 public:
  static constexpr int referenceWidth = 720;
  static constexpr int referenceHeight = 1280;
  // The tallest view a window gets, in reference pixels (9:21, past the tallest phones); a window taller
  // still gets bands above and below.
  static constexpr int tallestHeight = 1680;

  // Window size in pixels; 720x1280 until the app loop or a test sets it.
  static int width();
  static int height();
  // Sizes below one pixel or absurdly large are logged and ignored.
  static void setSize(int w, int h);
  // The rectangle the cameras fill, centred in the window: all of a window up to 9:21 taller than the
  // reference aspect; the largest rectangle of the reference aspect in a wider window, with bars
  // beside it that stay empty.
  static PixelRect viewport();
  // The viewport's height in reference pixels: referenceHeight in a window of the reference aspect or
  // wider, up to tallestHeight in a taller one. Its width is always referenceWidth.
  static float viewHeight();
  // Window pixels per reference pixel inside the viewport.
  static float scale();
  // The edges of the window a notch, a rounded corner or the home indicator covers, in window pixels;
  // what a player must touch keeps out of them. Zero unless the platform says otherwise.
  struct Insets {
    float top = 0, bottom = 0, left = 0, right = 0;
  };
  static Insets safeInsets();
  // Negative or absurd values count as zero.
  static void setSafeInsets(Insets in);
  // The window for a browser page of this size: all of it on a page no wider than the reference aspect
  // (a portrait phone, the viewport growing as tall as it allows), else the reference aspect at the
  // page's height. An empty page gets half the reference size.
  static std::pair<int, int> pageWindowSize(double pageWidth, double pageHeight);
};

}  // namespace gx
