// A UI label: wrapped to its rectangle, aligned, drawn crisp at the on-screen pixel size.
#pragma once

#include <string>

#include "engine/render/Graphic.h"
#include "engine/render/TextCache.h"

namespace gx {

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  std::string text;
  // In canvas units (reference pixels on a default canvas).
  int fontSize = 32;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1;
  bool bestFit = false;
  int minSize = 10, maxSize = 60;

  void setText(std::string t) { text = std::move(t); }
  // The font size used after best fit.
  int effectiveFontSize() const;
  // Size the text wants in canvas units: unwrapped width, and height wrapped to the current width.
  float preferredWidth() const;
  float preferredHeight() const;

  void draw(Painter& p) override;
  bool worldBounds(Bounds& out) const override;
  bool hitTest(Vec3 world) const override;

 private:
  // Best fit measures the text many times; the answer holds until the text or its box changes.
  struct FitMemo {
    std::string text;
    Vec2 box{-1, -1};
    int minSize = 0, maxSize = 0;
    float lineSpacing = 0;
    bool wrap = false;
    int size = 0;
  };
  mutable FitMemo fit_;
  // The block last drawn and what it was asked for by: every label is described every frame, and most
  // never change, so the cache's search by text is skipped while they stay the same.
  struct BlockMemo {
    std::string text;
    int px = 0, wrapPx = 0, col = 0;
    float lineSpacing = 0;
    const TextCache::Block* block = nullptr;
    long epoch = -1;
  };
  BlockMemo block_;
};

}  // namespace gx
