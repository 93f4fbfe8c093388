// Saves the data folder to the browser's storage after frames that wrote to it.
#include "engine/store/BrowserStore.h"

#include <emscripten/emscripten.h>

#include "engine/store/PlayerPrefs.h"

namespace gx {

namespace {
bool changed = false;
}  // namespace

void BrowserStore::markChanged() { changed = true; }

void BrowserStore::syncIfChanged() {
  if (!changed) return;
  changed = false;
  // The page writes the folder's whole image in one transaction, one save at a time, and runs one more
  // when a write came in during a save, so the last write always lands (app/web/pre.js).
  EM_ASM({
    if (Module.gravenixSave) Module.gravenixSave();
  });
}

}  // namespace gx

// The page calls this as it is hidden, reloaded or closed: the write-ahead log goes into the database
// file before the page saves the folder, as no later frame may come.
extern "C" EMSCRIPTEN_KEEPALIVE void gravenix_store_flush() { gx::PlayerPrefs::Save(); }
