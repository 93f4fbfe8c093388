// Breaks a string into lines that fit a width, measuring with the font or, without one, by estimate.
#pragma once

#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace gx {

class TextLayout {
 public:
  struct Line {
    std::string text;
    float width = 0;
  };
  // maxWidth <= 0 means no wrapping. Explicit newlines always break. Words wider than the line, and
  // runs of CJK characters, break between characters.
  static std::vector<Line> wrap(const std::string& text, float maxWidth, TTF_Font* font, float pixelSize);
  static float measure(const std::string& text, TTF_Font* font, float pixelSize);
  // Height of one line (before line spacing).
  static float lineHeight(TTF_Font* font, float pixelSize);
};

}  // namespace gx
