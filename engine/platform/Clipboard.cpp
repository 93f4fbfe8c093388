// Clipboard writes go to SDL only once its video part runs; otherwise (headless) they stay in memory.
#include "engine/platform/Clipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace gx {

namespace {
std::string& memory() {
  static std::string s;
  return s;
}
}  // namespace

bool Clipboard::setText(const std::string& text) {
  memory() = text;
  if (Platform::headless() || SDL_WasInit(SDL_INIT_VIDEO) == 0) return true;
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::warning(std::string("Clipboard: copy failed: ") + SDL_GetError());
    return false;
  }
  return true;
}

const std::string& Clipboard::lastCopied() { return memory(); }

void Clipboard::reset() { memory().clear(); }

}  // namespace gx
