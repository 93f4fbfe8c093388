// Keeps the browser build's saved files in the browser's own storage (BrowserStoreBrowser.cpp); nothing to do on
// the desktop (BrowserStoreDesktop.cpp).
#pragma once

namespace gx {

// The page reads the data folder's last image from the browser's IndexedDB before the game starts
// (app/web/pre.js). Files written there live in memory until saved back, so the store reports each
// write and the frame loop asks the page to save once per frame that had any.
class BrowserStore {
 public:
  static void markChanged();
  static void syncIfChanged();
};

}  // namespace gx
