// Services of the device the game runs on: its kind, the app's identity and settings file, links, quitting, data
// folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

#ifndef GRAVENIX_HAS_THREADS
#error "the build says whether the platform has threads (CMakeLists.txt)"
#endif

namespace gx {

// Main thread only.
class Platform {
 public:
  enum class Kind { Android, IPhone, Other };

  // From the settings file's "platform" ("android", "iphone", "other"), unless set in code.
  static Kind kind();
  static void setKind(Kind k);
  static std::string packageName();
  static std::string version();

  // The whole settings file (assets/config/app.json), so other subsystems can read their own keys; the
  // built-in defaults, with a log line, when it is missing or not a JSON object. Valid until the next reload.
  static const Json& config();
  // Reads another settings file from now on (tests, tools).
  static void setConfigFile(std::filesystem::path file);
  static void reloadConfig();

  // http, https (with a host), market and mailto addresses, scheme in any case, with no whitespace or control
  // characters.
  static bool isAllowedUrl(std::string_view url);
  // Opens an allowed address in the system's handler (xdg-open on desktop, started without a shell).
  // Headless, or with GX_NO_OPEN_URL set, the address is only recorded. Refused addresses are logged.
  static bool OpenURL(const std::string& url);
  // Addresses accepted by OpenURL, oldest first.
  static const std::vector<std::string>& openedUrls();
  // Headless by default when there is no X11 or Wayland display.
  static void setHeadless(bool on);
  static bool headless();

  // False in the browser build, where work meant for another thread runs at once on the main thread and
  // so must fit in a frame.
  static constexpr bool hasThreads() { return GRAVENIX_HAS_THREADS; }

  // Asks the app loop to end after the current frame.
  static void Quit();
  static bool quitRequested();

  // The per-user folder for saved data: $XDG_DATA_HOME/gravenix, else ~/.local/share/gravenix. Not created here.
  static std::filesystem::path dataDir();
  // An empty path returns to the default.
  static void setDataDir(std::filesystem::path dir);

  // Drops overrides (settings file, kind, headless, data folder), recorded addresses and the quit request, and reads
  // the settings file again.
  static void reset();

 private:
  // The platform's own steps (PlatformDesktop.cpp, PlatformBrowser.cpp).
  // Hands an allowed address to the system's handler.
  static bool launch(const std::string& url);
  // Whether there is a screen to open a window on, when nobody said whether to run headless.
  static bool hasDisplay();
};

}  // namespace gx
