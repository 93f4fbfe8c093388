// The game's one font (Latin, Cyrillic, Vietnamese and CJK), opened per pixel size with SDL2_ttf.
#pragma once

#include <map>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace gx {

class FontLibrary {
 public:
  static FontLibrary& get();

  // The font at a pixel size (clamped to 1..512); null when no font file can be opened, which is
  // logged once and leaves text to layout by estimate.
  TTF_Font* font(int pixelSize);
  bool available();
  const std::string& path() const { return path_; }
  // Tries these files first (tests, games shipping a font); an empty list restores the system search.
  void setCandidates(std::vector<std::string> files);
  void closeAll();
  // Closes every font, and SDL_ttf when this library started it.
  ~FontLibrary();

 private:
  FontLibrary() = default;
  bool open();
  bool ttfStartedHere_ = false;
  std::vector<std::string> candidates_;
  std::string path_;
  bool tried_ = false;
  bool ok_ = false;
  std::map<int, TTF_Font*> bySize_;
};

}  // namespace gx
