// Window size state, the viewport rule and the covered edges.
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"

namespace gx {

namespace {
int gWidth = Screen::referenceWidth;
int gHeight = Screen::referenceHeight;
Screen::Insets gInsets;

float edge(float v, int side) { return v > 0 && v < side / 3.f ? v : 0; }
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

float Screen::viewHeight() {
  // Integers decide "taller", so that a window of exactly the reference aspect shows exactly 1280.
  if (int64_t(gHeight) * referenceWidth <= int64_t(gWidth) * referenceHeight) return referenceHeight;
  return std::min(float(tallestHeight), float(double(referenceWidth) * gHeight / gWidth));
}

Screen::Insets Screen::safeInsets() { return gInsets; }

void Screen::setSafeInsets(Insets in) {
  gInsets = {edge(in.top, gHeight), edge(in.bottom, gHeight), edge(in.left, gWidth), edge(in.right, gWidth)};
}

float Screen::scale() {
  return std::min(static_cast<float>(gWidth) / referenceWidth, static_cast<float>(gHeight) / referenceHeight);
}

PixelRect Screen::viewport() {
  // Whole pixels, so bar edges stay sharp and the same on every run.
  float s = scale();
  float w = std::round(referenceWidth * s), h = std::round(viewHeight() * s);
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
