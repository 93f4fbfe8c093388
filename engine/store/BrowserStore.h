// Keeps the browser build's saved files in the browser's own storage (BrowserStoreBrowser.cpp); nothing to do on
// the desktop (BrowserStoreDesktop.cpp).
#pragma once

namespace gx {

// The page mounts the browser's IndexedDB over the data folder and loads it before the game starts
// (app/web/pre.js). Files written there live in memory until synced back, so the store reports each
// write and the frame loop syncs once per frame that had any, one sync at a time.
class BrowserStore {
 public:
  static void markChanged();
  static void syncIfChanged();
};

}  // namespace gx
