// The app loop in a page: the window follows the page's size, sound opens at once (there are no threads),
// the browser calls each frame from its own frame callback, and the page may read the game through
// gravenix_query.
#include "engine/app/AppLoop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <string>
#include <tuple>
#include <utility>

#include "engine/app/Driver.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Json.h"
#include "engine/render/Screen.h"
#include "engine/store/BrowserStore.h"

namespace gx {

namespace {

std::pair<int, int> browserWindowSize() {
  return Screen::pageWindowSize(EM_ASM_DOUBLE({ return window.innerWidth; }),
                                EM_ASM_DOUBLE({ return window.innerHeight; }));
}

// What the phone's notch and home indicator cover (CSS env(safe-area-inset-*), which the page puts on
// #covered's padding), in the canvas's pixels.
void readCoveredEdges() {
  float px[4];
  for (int side = 0; side < 4; ++side)
    // The page keeps the canvas at its buffer's size over the pixel ratio (loader.js). No commas at
    // the top of the script: the macro would split it there.
    px[side] = float(EM_ASM_DOUBLE(
        {
          var el = document.getElementById("covered");
          if (!el) return 0;
          var name = "paddingTop paddingBottom paddingLeft paddingRight".split(" ")[$0];
          return (parseFloat(getComputedStyle(el)[name]) || 0) * (window.devicePixelRatio || 1);
        },
        side));
  Screen::setSafeInsets({px[0], px[1], px[2], px[3]});
}

EM_BOOL fitBrowserWindow(int, const EmscriptenUiEvent*, void* self) {
  if (SDL_Window* w = static_cast<AppLoop*>(self)->window()) {
    auto [width, height] = browserWindowSize();
    SDL_SetWindowSize(w, width, height);
  }
  readCoveredEdges();
  return false;
}

void browserFrame(void* self) {
  AppLoop& loop = *static_cast<AppLoop*>(self);
  loop.frame();
  BrowserStore::syncIfChanged();
  if (loop.quitting()) {
    emscripten_cancel_main_loop();
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
    loop.shutdown();
    // A page cannot close itself; it goes back past the game's page where it can, and says what
    // happened instead of showing a still picture.
    EM_ASM({
      if (Module.setStatus) Module.setStatus("The game has closed. Reload the page to play again.");
      if (Module.gravenixClosed) Module.gravenixClosed();
    });
  }
}

}  // namespace

int AppLoop::start(const CommandLine& cl, const AppConfig& cfg) {
  // The browser's main loop outlives this call, which never returns: the loop and what it reads live on.
  static const CommandLine keptCommandLine = cl;
  static const AppConfig keptConfig = cfg;
  static AppLoop* loop = new AppLoop(keptCommandLine, keptConfig);
  return loop->run();
}

// The browser build has no threads; its audio output opens at once and plays from the first touch.
void AppLoop::openSound() { AudioDevice::get().open(); }

AppLoop::WindowPlan AppLoop::planWindow(const std::string& choice) {
  WindowPlan plan;
  std::tie(plan.width, plan.height) = browserWindowSize();
  // In the browser the accelerated renderer is WebGL, and a phone's canvas has up to three device
  // pixels to each window pixel: too many to fill on the processor each frame.
  plan.software = choice == "software";
  plan.flags = SDL_WINDOW_ALLOW_HIGHDPI;  // the page's size is set by the game, never by hand
  return plan;
}

void AppLoop::watchWindow() {
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, fitBrowserWindow);
  readCoveredEdges();
}

void AppLoop::firstFrameShown() {
  // The page reads this to measure start-up from the navigation, download and compile included.
  EM_ASM(Module["firstFrameMs"] = performance.now(););
}

// The browser paces frames itself, and sleeping there would only spin.
void AppLoop::pace() {}

// The browser calls each frame from its own frame callback; this never returns, and the loop ends with the page.
int AppLoop::loop() {
  emscripten_set_main_loop_arg(browserFrame, this, 0, true);
  return 0;
}

// The page's window into the game: where an object is drawn, what it says, what the store holds. It
// only reads, so it shows nothing a player could not see; the browser test plays through it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gravenix_query(const char* line) {
  static Driver reader(appReadHooks());
  static std::string answer;
  Json cmd = Json::parse(line ? line : "", nullptr, false);
  std::string op = cmd.is_object() && cmd.contains("op") && cmd["op"].is_string() ? cmd["op"].get<std::string>() : "";
  if (op == "find" || op == "children" || op == "pref")
    answer = reader.handle(line);
  else
    answer = R"({"ok":false,"error":"the page may only find, list children and read prefs"})";
  return answer.c_str();
}

}  // namespace gx
