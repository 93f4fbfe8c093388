// The game's fonts, opened per pixel size with SDL2_ttf: a light main face (Latin, Cyrillic, Vietnamese)
// and a CJK face that is opened only once a text needs it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

typedef struct _TTF_Font TTF_Font;

namespace gx {

enum class FontFace { Main, Cjk };

class FontLibrary {
 public:
  static FontLibrary& get();

  // The main face at a pixel size (clamped to 1..512); null when no font file can be opened, which is
  // logged once and leaves text to layout by estimate. The font answered is set to that size until the
  // next call asks for another, so it is used at once and not kept.
  TTF_Font* font(int pixelSize);
  // The face that can draw this text: the CJK face for a text with Japanese, Korean or Chinese
  // characters (the main face when no CJK file exists), the main face otherwise.
  TTF_Font* fontFor(std::string_view utf8, int pixelSize);
  TTF_Font* font(int pixelSize, FontFace face);
  // Sets a font this library answered back to a size, for code that measures or draws with it later.
  void use(TTF_Font* font, int pixelSize);
  bool available();
  const std::string& path() const { return main_.path; }
  const std::string& cjkPath() const { return cjk_.path; }
  // Whether the CJK face has been opened (it costs tens of megabytes, so only texts that need it do).
  bool cjkLoaded() const { return cjk_.ok; }
  // Kana, CJK ideographs, Hangul, CJK punctuation and full-width forms.
  static bool needsCjk(std::string_view utf8);
  // Tries these files first for the main face (tests, games shipping a font); an empty list restores
  // the system search.
  void setCandidates(std::vector<std::string> files);
  void closeAll();
  // Closes every font, and SDL_ttf when this library started it.
  ~FontLibrary();

 private:
  FontLibrary() = default;
  bool ttfStartedHere_ = false;
  struct Face {
    std::string path;
    bool tried = false;
    bool ok = false;
    TTF_Font* font = nullptr;
    int size = 0;  // the size the font is set to now
    bool waiting = false;  // its file arrives later
  };
  bool open(Face& f, const std::vector<std::string>& files, const char* what);
  TTF_Font* sized(Face& f, int pixelSize);
  std::vector<std::string> mainFiles() const;
  std::vector<std::string> candidates_;
  Face main_, cjk_;
  Object lateOwner_;  // ends the wait for a late face with the library
};

}  // namespace gx
