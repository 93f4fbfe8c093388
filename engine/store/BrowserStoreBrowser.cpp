// Syncs the data folder back to IndexedDB after frames that wrote to it.
#include "engine/store/BrowserStore.h"

#include <emscripten/emscripten.h>

namespace gx {

namespace {
bool changed = false;
}  // namespace

void BrowserStore::markChanged() { changed = true; }

void BrowserStore::syncIfChanged() {
  if (!changed) return;
  changed = false;
  // A write during a sync is caught by one more sync once it ends, so the last write always lands.
  // (EM_ASM passes its text through the C preprocessor, which splits "=>", so no arrow functions.)
  EM_ASM({
    if (Module.gravenixSyncing) {
      Module.gravenixSyncAgain = true;
      return;
    }
    Module.gravenixSyncing = true;
    var sync = function() {
      FS.syncfs(
          false, function(err) {
            if (err) console.warn("gravenix: saving to the browser's storage failed: " + err);
            if (Module.gravenixSyncAgain) {
              Module.gravenixSyncAgain = false;
              sync();
              return;
            }
            Module.gravenixSyncing = false;
            Module.gravenixSyncs = (Module.gravenixSyncs || 0) + 1;
          });
    };
    sync();
  });
}

}  // namespace gx
