// The browser's side of Platform: links open in a new tab, and a page always has its canvas.
#include "engine/platform/Platform.h"

#include <emscripten/emscripten.h>

namespace gx {

// The page's opener is cut so the opened site cannot steer the game's page.
bool Platform::launch(const std::string& url) {
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
  return true;
}

bool Platform::hasDisplay() { return true; }

}  // namespace gx
