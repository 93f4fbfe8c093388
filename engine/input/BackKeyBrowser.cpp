// The browser's back (a phone's back gesture) as the game's back key, pressed by the page.
#include <emscripten/emscripten.h>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

// The page presses it when the player goes back from the history entry it keeps above the game, and lets
// it go two frames later, so the game sees one press (app/web/pre.js).
extern "C" EMSCRIPTEN_KEEPALIVE void gravenix_back_key(int down) {
  gx::Input::injectKey(gx::KeyCode::Escape, down != 0);
}
