// Font file discovery, the choice of face per text and the per-size font cache.
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/LateFiles.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/TextCache.h"

namespace gx {

namespace {
// Noto Sans and DejaVu cover Latin with Vietnamese marks and Cyrillic in well under a megabyte; Noto
// Sans CJK, the last resort for the main face, covers them too but is twenty times the size.
const std::vector<std::string> kMainFonts = {
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",    "/usr/share/fonts/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",        "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
};
const std::vector<std::string> kCjkFonts = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
};

// The next code point of a UTF-8 string; malformed bytes read as themselves.
char32_t next(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  if (extra && i + extra >= s.size()) {  // cut short at the end
    ++i;
    return c;
  }
  char32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
  for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += 1 + extra;
  return cp;
}
}  // namespace

FontLibrary& FontLibrary::get() {
  static FontLibrary f;
  return f;
}

bool FontLibrary::needsCjk(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0xE1) {  // everything below U+1000 needs no CJK face
      ++i;
      continue;
    }
    char32_t cp = next(utf8, i);
    if ((cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xA960 && cp <= 0xA97F) ||
        (cp >= 0xAC00 && cp <= 0xD7FF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
        (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF))
      return true;
  }
  return false;
}

void FontLibrary::setCandidates(std::vector<std::string> files) {
  closeAll();
  candidates_ = std::move(files);
}

FontLibrary::~FontLibrary() {
  closeAll();
  if (ttfStartedHere_ && TTF_WasInit()) TTF_Quit();
}

void FontLibrary::closeAll() {
  for (Face* f : {&main_, &cjk_}) {
    if (f->font) TTF_CloseFont(f->font);
    *f = Face{};
  }
}

std::vector<std::string> FontLibrary::mainFiles() const {
  std::vector<std::string> all = candidates_;
  all.push_back((Resources::root() / "fonts" / "Gravenix.ttf").string());
  all.insert(all.end(), kMainFonts.begin(), kMainFonts.end());
  return all;
}

bool FontLibrary::open(Face& face, const std::vector<std::string>& files, const char* what) {
  if (face.tried) return face.ok;
  face.tried = true;
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      Log::warning(std::string("FontLibrary: SDL_ttf does not start (") + TTF_GetError() + "); texts are not drawn");
      return false;
    }
    ttfStartedHere_ = true;
  }
  const std::string* late = nullptr;
  for (auto& p : files) {
    std::error_code ec;
    if (LateFiles::pending(p)) {
      if (!late) late = &p;
      continue;
    }
    if (!std::filesystem::is_regular_file(p, ec)) continue;
    TTF_Font* f = TTF_OpenFontIndex(p.c_str(), 32, 0);
    if (!f) continue;
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    face.font = f;
    face.size = 32;
    face.path = p;
    face.ok = true;
    return true;
  }
  // A face on its way (the browser's second pack) is opened when it lands, and every text drawn without
  // it is drawn again; meanwhile the page shows that the game is loading.
  if (late) {
    LateFiles::need(*late);
    if (!face.waiting) {
      face.waiting = true;
      LateFiles::whenArrived(lateOwner_, [&face] {
        if (face.font) TTF_CloseFont(face.font);
        face = Face{};
        TextCache::get().clear();
      });
    }
    return false;
  }
  Log::warning(std::string("FontLibrary: no ") + what + " font file found");
  return false;
}

bool FontLibrary::available() { return open(main_, mainFiles(), "main"); }

TTF_Font* FontLibrary::sized(Face& face, int pixelSize) {
  // One open font per face, set to each size as it is asked for: every font opened apart keeps its own
  // copy of the face's outlines and shaping tables, and texts that fit their box try many sizes.
  pixelSize = std::clamp(pixelSize, 1, 512);
  if (!face.font) return nullptr;
  if (face.size != pixelSize) {
    if (TTF_SetFontSize(face.font, pixelSize) != 0) {
      Log::warning("FontLibrary: cannot set " + face.path + " to size " + std::to_string(pixelSize));
      face.size = 0;
      return nullptr;
    }
    face.size = pixelSize;
  }
  return face.font;
}

void FontLibrary::use(TTF_Font* font, int pixelSize) {
  for (Face* f : {&main_, &cjk_})
    if (font && f->font == font) {
      sized(*f, pixelSize);
      return;
    }
}

TTF_Font* FontLibrary::font(int pixelSize) { return font(pixelSize, FontFace::Main); }

TTF_Font* FontLibrary::font(int pixelSize, FontFace face) {
  if (face == FontFace::Cjk && open(cjk_, kCjkFonts, "CJK")) return sized(cjk_, pixelSize);
  if (!available()) return nullptr;
  return sized(main_, pixelSize);
}

TTF_Font* FontLibrary::fontFor(std::string_view utf8, int pixelSize) {
  return font(pixelSize, needsCjk(utf8) ? FontFace::Cjk : FontFace::Main);
}

}  // namespace gx
