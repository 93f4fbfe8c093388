// Window size state and the letterbox rule.
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace gx {

namespace {
// Holds the window size and fits the reference picture into it. setSize replaces both numbers or
// neither, and scale and viewport work from them on each call. pageWindowSize uses only its
// arguments and the reference shape.
int gWidth = Screen::referenceWidth;
int gHeight = Screen::referenceHeight;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }

void Screen::setSize(int w, int h) {
  if (w < 1 || h < 1 || w > 16384 || h > 16384) {
    Log::warning("Screen: ignoring window size " + std::to_string(w) + "x" + std::to_string(h));
    return;
  }
  gWidth = w;
  gHeight = h;
}

float Screen::scale() {
  return std::min(static_cast<float>(gWidth) / referenceWidth, static_cast<float>(gHeight) / referenceHeight);
}

PixelRect Screen::viewport() {
  // Whole pixels, so bar edges stay sharp and the same on every run.
  float s = scale();
  float w = std::round(referenceWidth * s), h = std::round(referenceHeight * s);
  // An odd leftover puts the extra pixel right or below: 5 spare columns give 2 and 3.
  float x0 = std::floor((gWidth - w) / 2), y0 = std::floor((gHeight - h) / 2);
  return {x0, y0, x0 + w, y0 + h};
}

std::pair<int, int> Screen::pageWindowSize(double pageWidth, double pageHeight) {
  // Written as a negation so that NaN also lands here.
  if (!(pageWidth >= 1 && pageHeight >= 1)) return {referenceWidth / 2, referenceHeight / 2};
  double aspect = double(referenceWidth) / referenceHeight;
  if (pageWidth / pageHeight <= aspect) return {int(pageWidth), int(pageHeight)};
  // A page too wide keeps its height: at aspect 0.5, 1000x600 gives 300x600.
  return {std::max(1, int(pageHeight * aspect)), int(pageHeight)};
}

}  // namespace gx
