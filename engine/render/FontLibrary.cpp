// Font file discovery and the per-size font cache.
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace gx {

namespace {
// Noto Sans CJK covers Latin with Vietnamese marks, Cyrillic and CJK; DejaVu covers all but CJK.
const std::vector<std::string> kSystemFonts = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};
}  // namespace

FontLibrary& FontLibrary::get() {
  static FontLibrary f;
  return f;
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
  for (auto& [size, f] : bySize_) TTF_CloseFont(f);
  bySize_.clear();
  tried_ = false;
  ok_ = false;
  path_.clear();
}

bool FontLibrary::open() {
  if (tried_) return ok_;
  tried_ = true;
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      Log::warning(std::string("FontLibrary: SDL_ttf does not start (") + TTF_GetError() + "); texts are not drawn");
      return false;
    }
    ttfStartedHere_ = true;
  }
  std::vector<std::string> all = candidates_;
  std::filesystem::path bundled = Resources::root() / "fonts" / "Gravenix.ttf";
  all.push_back(bundled.string());
  all.insert(all.end(), kSystemFonts.begin(), kSystemFonts.end());
  for (auto& p : all) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) continue;
    TTF_Font* f = TTF_OpenFontIndex(p.c_str(), 32, 0);
    if (!f) continue;
    bySize_[32] = f;
    path_ = p;
    ok_ = true;
    return true;
  }
  Log::warning("FontLibrary: no font file found; texts are laid out but not drawn");
  return false;
}

bool FontLibrary::available() { return open(); }

TTF_Font* FontLibrary::font(int pixelSize) {
  if (!open()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto it = bySize_.find(pixelSize);
  if (it != bySize_.end()) return it->second;
  TTF_Font* f = TTF_OpenFontIndex(path_.c_str(), pixelSize, 0);
  if (!f) {
    Log::warning("FontLibrary: cannot open " + path_ + " at size " + std::to_string(pixelSize));
    return nullptr;
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  bySize_[pixelSize] = f;
  return f;
}

}  // namespace gx
