// One loop for window and headless runs: events in, a frame of the engine, the picture out.
#include "engine/app/App.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#endif

#include "engine/app/Driver.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/UiQuery.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphic.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/ScaledCopies.h"
#include "engine/render/Screen.h"
#include "engine/store/BrowserStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/web/WebRequest.h"

namespace gx {

namespace {
// SDL frees the per-thread storage its calls leave (the error buffer) only for threads it made itself.
void openSoundOffThread() {
  AudioDevice::get().open();
  SDL_TLSCleanup();
}

constexpr float kHeadlessFrame = 1.f / 60;

std::chrono::steady_clock::time_point processStart() {
  static const auto start = std::chrono::steady_clock::now();
  return start;
}

// What the driver reads of the running game; the browser page's query reads the same.
DriverHooks readHooks() {
  DriverHooks h;
  h.screenPoint = [](GameObject& g) -> std::optional<std::array<float, 2>> {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    Vec2 p = cam->WorldToWindowPoint(g.transform().position());
    return std::array<float, 2>{p.x, p.y};
  };
  h.screenRect = [](GameObject& g) -> std::optional<std::array<float, 4>> {
    auto r = UiQuery::screenRectOf(g);
    if (!r) return std::nullopt;
    return std::array<float, 4>{r->x0, r->y0, r->x1, r->y1};
  };
  h.text = [](GameObject& g) { return UiQuery::textOf(g); };
  h.interactable = [](GameObject& g) -> std::optional<bool> {
    auto* s = g.GetComponent<Selectable>();
    if (!s) return std::nullopt;
    return s->interactable;
  };
  h.isOn = [](GameObject& g) -> std::optional<bool> {
    auto* t = g.GetComponent<Toggle>();
    if (!t) return std::nullopt;
    return t->isOn;
  };
  h.color = [](GameObject& g) -> std::optional<std::array<float, 4>> {
    auto* gr = g.GetComponent<Graphic>();
    if (!gr) return std::nullopt;
    Color c = gr->color();
    return std::array<float, 4>{c.r, c.g, c.b, c.a};
  };
  return h;
}

class Loop {
 public:
  Loop(const CommandLine& cl, const AppConfig& cfg) : cl_(cl), cfg_(cfg) {}

  int run() {
    headless_ = cl_.runsHeadless();
    // Headless runs never hand links to the desktop; they only record them.
    if (headless_) Platform::setHeadless(true);
    std::string scene = cl_.scene.empty() ? cfg_.firstScene : cl_.scene;
    soundAfterFirstFrame_ = !headless_ && cfg_.silentFirstFrame && scene == cfg_.firstScene;
    if (headless_) {
      AudioDevice::get().openSilent();
    } else {
      // Finding a sound device can take a tenth of a second; do it while the window and renderer come
      // up, or while the first frame is shown. The event subsystem both share is started here first, so
      // the two never race to start it.
      SDL_InitSubSystem(SDL_INIT_EVENTS);
#ifdef __EMSCRIPTEN__
      // The browser build has no threads; its audio output opens at once and plays from the first touch.
      AudioDevice::get().open();
#else
      if (!soundAfterFirstFrame_) audio_ = std::thread(openSoundOffThread);
#endif
    }
    bool video = startVideo();
    if (audio_.joinable()) audio_.join();
    if (!video) {
      shutdown();
      return 1;
    }
    if (!cl_.dataDir.empty()) Platform::setDataDir(cl_.dataDir);
    PlayerPrefs::open(Platform::dataDir());

    installSceneFiles();
    if (!Engine::get().loadSceneNow(scene)) {
      std::fprintf(stderr, "gravenix: no scene named '%s'\n", scene.c_str());
      shutdown();
      return 1;
    }
    last_ = std::chrono::steady_clock::now();

#ifdef __EMSCRIPTEN__
    // The browser calls each frame from its own frame callback; run() never returns, and the loop
    // ends with the page.
    emscripten_set_main_loop_arg([](void* self) { static_cast<Loop*>(self)->browserFrame(); }, this, 0, true);
#endif
    if (cl_.drive)
      runDriver();
    else
      runFrames();

    int code = 0;
    if (!cl_.screenshot.empty()) {
      if (!Renderer2D::get().screenshot(cl_.screenshot)) code = 1;
    }
    if (!cl_.drive && headless_)
      std::printf("gravenix: ran %ld frames of scene '%s' headless (%.2f s of game time)%s%s\n", Time::frameCount(),
                  scene.c_str(), Time::time(), cl_.screenshot.empty() ? "" : ", screenshot ", cl_.screenshot.c_str());
    shutdown();
    return code;
  }

 private:
  bool startVideo() {
    if (headless_) {
      Renderer2D::get().setWindowSize(Screen::referenceWidth, Screen::referenceHeight);
      Renderer2D::get().init(nullptr, true);
      return true;
    }
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      std::fprintf(stderr, "gravenix: cannot open a window (%s); try --headless\n", SDL_GetError());
      return false;
    }
#ifdef __EMSCRIPTEN__
    auto [w, h] = browserWindowSize();
#else
    // Portrait at the reference aspect, as large as fits the display.
    int h = 960;
    SDL_DisplayMode dm;
    if (SDL_GetDesktopDisplayMode(0, &dm) == 0 && dm.h > 0) h = std::min(1280, dm.h * 85 / 100);
    int w = h * Screen::referenceWidth / Screen::referenceHeight;
#endif
    // SDL's software renderer up to the reference height: it starts in half the time and a third of
    // the memory of an OpenGL context and draws this game in a few milliseconds; taller windows,
    // where filling every pixel on the processor would cost frames, get the accelerated one.
    // GRAVENIX_RENDERER=software or accelerated decides instead.
    const char* r = std::getenv("GRAVENIX_RENDERER");
    std::string choice = r ? r : "";
#ifdef __EMSCRIPTEN__
    // In the browser the accelerated renderer is WebGL, and a phone's canvas has up to three device
    // pixels to each window pixel: too many to fill on the processor each frame.
    bool software = choice == "software";
    const Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;  // the page's size is set by the game, never by hand
#else
    bool software = choice == "software" || (choice != "accelerated" && h <= Screen::referenceHeight);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_ = SDL_CreateWindow(cfg_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
      std::fprintf(stderr, "gravenix: cannot open a window (%s); try --headless\n", SDL_GetError());
      return false;
    }
    if (!Renderer2D::get().init(window_, software)) return false;
#ifdef __EMSCRIPTEN__
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false,
                                   [](int, const EmscriptenUiEvent*, void* self) -> EM_BOOL {
                                     static_cast<Loop*>(self)->fitBrowserWindow();
                                     return false;
                                   });
#endif
    return true;
  }

#ifdef __EMSCRIPTEN__
  static std::pair<int, int> browserWindowSize() {
    return Screen::pageWindowSize(EM_ASM_DOUBLE({ return window.innerWidth; }),
                                  EM_ASM_DOUBLE({ return window.innerHeight; }));
  }

  void fitBrowserWindow() {
    if (!window_) return;
    auto [w, h] = browserWindowSize();
    SDL_SetWindowSize(window_, w, h);
  }

  void browserFrame() {
    frame();
    BrowserStore::syncIfChanged();
    if (quit_) {
      emscripten_cancel_main_loop();
      emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
      shutdown();
      // A page cannot close itself; it goes back past the game's page where it can, and says what
      // happened instead of showing a still picture.
      EM_ASM({
        if (Module.setStatus) Module.setStatus("The game has closed. Reload the page to play again.");
        if (Module.gravenixClosed) Module.gravenixClosed();
      });
    }
  }
#endif

  // Pumps window events; false when the window was closed.
  bool pumpEvents() {
    if (headless_) return true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          return false;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(Renderer2D::get().sdl(), &w, &h);
            Renderer2D::get().setWindowSize(w, h);
          } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            // Frames are drawn only when they change; a window the desktop wants repainted gets one anyway.
            Renderer2D::get().invalidate();
          } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // A press that never ends would leave a lifted block out of the board: end it here.
            if (Input::pointerDown()) Input::injectPointer(Input::pointerWindowPosition(), false);
            Engine::get().sendApplicationFocus(false);
          } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            Engine::get().sendApplicationFocus(true);
          }
          break;
        case SDL_KEYDOWN:
          if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 ||
                                (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))))
            toggleFullscreen();
          break;
        default:
          break;
      }
      feedInput(e);
    }
    return true;
  }

  // F11 and Alt+Enter, in every scene. In the browser SDL asks the page for fullscreen, which the page
  // grants at the key press itself.
  void toggleFullscreen() {
    if (!window_) return;
    bool on = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window_, on ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
      Log::warning(std::string("App: fullscreen could not be ") + (on ? "left" : "entered") + ": " + SDL_GetError());
    Renderer2D::get().invalidate();
  }

  void feedInput(const SDL_Event& e) { Input::handleEvent(e); }

  float frame() {
    // A sound device looked for after the first frame is there before the second frame's sounds.
    if (audio_.joinable()) audio_.join();
    float dt = kHeadlessFrame;
    if (!headless_) {
      auto now = std::chrono::steady_clock::now();
      dt = std::chrono::duration<float>(now - last_).count();
      last_ = now;
    }
    if (!pumpEvents()) quit_ = true;
    Engine::get().step(dt);
    if (!firstFrameReported_) {
      firstFrameReported_ = true;
#ifdef __EMSCRIPTEN__
      // The page reads this to measure start-up from the navigation, download and compile included.
      EM_ASM(Module["firstFrameMs"] = performance.now(););
#else
      if (soundAfterFirstFrame_) audio_ = std::thread(openSoundOffThread);
#endif
      // Start-up cost as players feel it: from main() to the first picture handed to the display.
      if (std::getenv("GRAVENIX_TIMING"))
        std::fprintf(
            stderr, "gravenix: first frame presented %.1f ms after start\n",
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart()).count());
    }
    if (Platform::quitRequested()) quit_ = true;
#ifndef __EMSCRIPTEN__  // the browser paces frames itself, and sleeping there would only spin
    // Without vsync (the software renderer) the loop would spin; hold it to the display's pace.
    if (!headless_) std::this_thread::sleep_until(last_ + std::chrono::microseconds(16'667));
#endif
    return dt;
  }

  void runFrames() {
    while (!quit_) {
      if (cl_.frames >= 0 && Time::frameCount() >= cl_.frames) break;
      frame();
    }
  }

  void runDriver() {
    DriverHooks h = readHooks();
    h.frame = [this] { return frame(); };
    h.screenshot = [](const std::string& file, std::string& err) {
      std::string why;
      if (Renderer2D::get().screenshot(file, &why)) return true;
      err = "could not write " + file + ": " + why;
      return false;
    };
    h.pointer = [](float x, float y, bool down) { Input::injectPointer({x, y}, down); };
    h.key = [](KeyCode k, bool down) { Input::injectKey(k, down); };
    // A window shows every frame it is given; only the off-screen surface may go without pixels.
    if (headless_) h.pixels = [](bool on) { Renderer2D::get().setPixels(on); };
    h.quit = [this] { quit_ = true; };
    Driver d(h);
    d.runOnStdio();
  }

  void shutdown() {
    if (audio_.joinable()) audio_.join();
    if (std::getenv("GRAVENIX_TIMING")) {
      const Renderer2D& r = Renderer2D::get();
      std::fprintf(stderr,
                   "gravenix: %ld frames, %ld drawn (%ld in parts, %lld pixels a frame in parts, %ld items painted), "
                   "%ld skipped; %zu KB of stretched pictures\n",
                   Time::frameCount(), r.framesDrawn(), r.framesInParts(),
                   r.framesInParts() ? r.pixelsInParts() / r.framesInParts() : 0LL, r.itemsPainted(), r.framesSkipped(),
                   ScaledCopies::get().bytes() / 1024);
    }
    PlayerPrefs::Save();
    WebRequest::shutdown();
    Engine::reset();
    Renderer2D::get().shutdown();
    AudioDevice::get().close();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_Quit();
  }

  const CommandLine& cl_;
  const AppConfig& cfg_;
  bool headless_ = false;
  bool quit_ = false;
  bool firstFrameReported_ = false;
  bool soundAfterFirstFrame_ = false;
  SDL_Window* window_ = nullptr;
  std::thread audio_;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace

#ifdef __EMSCRIPTEN__
// The page's window into the game: where an object is drawn, what it says, what the store holds. It
// only reads, so it shows nothing a player could not see; the browser test plays through it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gravenix_query(const char* line) {
  static Driver reader(readHooks());
  static std::string answer;
  Json cmd = Json::parse(line ? line : "", nullptr, false);
  std::string op = cmd.is_object() && cmd.contains("op") && cmd["op"].is_string() ? cmd["op"].get<std::string>() : "";
  if (op == "find" || op == "children" || op == "pref")
    answer = reader.handle(line);
  else
    answer = R"({"ok":false,"error":"the page may only find, list children and read prefs"})";
  return answer.c_str();
}
#endif

int runApp(const CommandLine& cl, const AppConfig& cfg) {
  processStart();
  Log::setEcho(true);  // stderr only: stdout carries the driver's answers
  if (cl.seed) Random::seed(*cl.seed);
#ifdef __EMSCRIPTEN__
  // The browser's main loop outlives this call, which never returns: the loop and what it reads live on.
  static const CommandLine keptCommandLine = cl;
  static const AppConfig keptConfig = cfg;
  static Loop* loop = new Loop(keptCommandLine, keptConfig);
  return loop->run();
#else
  Loop loop(cl, cfg);
  return loop.run();
#endif
}

}  // namespace gx
