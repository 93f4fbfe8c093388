// Greedy line breaking over UTF-8 text.
#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>

#include <cmath>

#include "engine/render/FontLibrary.h"

namespace gx {

namespace {
// Length of the UTF-8 sequence starting with byte c (1 for stray continuation bytes).
size_t seqLen(unsigned char c) {
  // Tested from the longest form down, because a four-byte lead also passes the lower limits.
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

unsigned codepointAt(const std::string& s, size_t i, size_t n) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (n == 1) return c;
  // The mask keeps the lead byte's payload bits: for E4 B8 AD, n is 3, the mask 0x0F, and the
  // result 0x4E2D.
  unsigned cp = c & (0x7F >> n);
  // The size check stops a sequence cut off at the end of the string from reading past it.
  for (size_t k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return cp;
}

bool isCjk(unsigned cp) { return cp >= 0x2E80 && cp < 0xFB00; }
}  // namespace

float TextLayout::measure(const std::string& text, TTF_Font* font, float px) {
  if (text.empty()) return 0;
  if (font) {
    FontLibrary::get().use(font, static_cast<int>(std::lround(px)));
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0) return static_cast<float>(w);
  }
  // Estimate used without a font or when SDL_ttf fails: at 20 px a CJK character counts 20 and a
  // Latin letter 11.
  float w = 0;
  for (size_t i = 0; i < text.size();) {
    size_t n = seqLen(static_cast<unsigned char>(text[i]));
    unsigned cp = codepointAt(text, i, n);
    if (!(cp >= 0x300 && cp < 0x370)) w += isCjk(cp) ? px : px * 0.55f;  // combining marks take no room
    i += n;
  }
  return w;
}

float TextLayout::lineHeight(TTF_Font* font, float px) {
  if (font) {
    FontLibrary::get().use(font, static_cast<int>(std::lround(px)));
    return static_cast<float>(TTF_FontLineSkip(font));
  }
  return px * 1.2f;
}

std::vector<TextLayout::Line> TextLayout::wrap(const std::string& text, float maxWidth, TTF_Font* font, float px) {
  std::vector<Line> lines;
  // The half pixel lets a line measured at 100 fit a limit of 99.6.
  auto fits = [&](const std::string& s) { return maxWidth <= 0 || measure(s, font, px) <= maxWidth + 0.5f; };
  auto push = [&](const std::string& s) { lines.push_back({s, measure(s, font, px)}); };

  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!para.empty() && para.back() == '\r') para.pop_back();
    // Tokens: words (with their leading spaces) and single CJK characters.
    std::vector<std::string> tokens;
    std::string cur;
    for (size_t i = 0; i < para.size();) {
      size_t n = seqLen(static_cast<unsigned char>(para[i]));
      unsigned cp = codepointAt(para, i, n);
      std::string ch = para.substr(i, n);
      if (cp == ' ' || isCjk(cp)) {
        // Spaces alone do not end a token, so a run of them gathers before the next word: "a  b"
        // becomes "a" and "  b".
        if (!cur.empty() && cur.find_first_not_of(' ') != std::string::npos) {
          tokens.push_back(cur);
          cur.clear();
        }
        cur += ch;
        if (isCjk(cp)) {
          tokens.push_back(cur);
          cur.clear();
        }
      } else {
        cur += ch;
      }
      i += n;
    }
    if (!cur.empty()) tokens.push_back(cur);

    std::string line;
    for (auto& tok : tokens) {
      // Measures the joined text, since kerning can make it differ from the sum of its parts.
      std::string cand = line + tok;
      if (fits(cand)) {
        line = cand;
        continue;
      }
      if (!line.empty()) {
        push(line);
        line.clear();
      }
      // Leading spaces are dropped at a break so the new line starts flush; a token of spaces
      // alone becomes empty and fits.
      std::string word =
          tok.substr(tok.find_first_not_of(' ') == std::string::npos ? tok.size() : tok.find_first_not_of(' '));
      if (fits(word)) {
        line = word;
        continue;
      }
      // A word wider than the line breaks between characters.
      for (size_t i = 0; i < word.size();) {
        size_t n = seqLen(static_cast<unsigned char>(word[i]));
        std::string ch = word.substr(i, n);
        // An empty line takes its first character even if that is too wide, so no empty line is
        // pushed here and the loop moves on. The word's tail stays in line, where the next token
        // may join it.
        if (!line.empty() && !fits(line + ch)) {
          push(line);
          line.clear();
        }
        line += ch;
        i += n;
      }
    }
    // Pushed even when empty, so blank lines keep their place: "a\n" gives "a" and an empty line,
    // and empty text gives one empty line.
    push(line);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace gx
