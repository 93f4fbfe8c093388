// One loop for window and headless runs: events in, a frame of the engine, the picture out. The platform's
// own steps are in AppLoopDesktop.cpp and AppLoopBrowser.cpp.
#include "engine/app/App.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/app/AppLoop.h"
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
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/web/WebRequest.h"

namespace gx {

namespace {

constexpr float kHeadlessFrame = 1.f / 60;

std::chrono::steady_clock::time_point processStart() {
  static const auto start = std::chrono::steady_clock::now();
  return start;
}

}  // namespace

DriverHooks appReadHooks() {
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

int AppLoop::run() {
  headless_ = cl_.runsHeadless();
  // Headless runs never hand links to the desktop; they only record them.
  if (headless_) Platform::setHeadless(true);
  scene_ = cl_.scene.empty() ? cfg_.firstScene : cl_.scene;
  soundAfterFirstFrame_ = !headless_ && cfg_.silentFirstFrame && scene_ == cfg_.firstScene;
  if (headless_) {
    AudioDevice::get().openSilent();
  } else {
    // Finding a sound device can take a tenth of a second; do it while the window and renderer come
    // up, or while the first frame is shown. The event subsystem both share is started here first, so
    // the two never race to start it.
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    openSound();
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
  if (!Engine::get().loadSceneNow(scene_)) {
    std::fprintf(stderr, "gravenix: no scene named '%s'\n", scene_.c_str());
    shutdown();
    return 1;
  }
  last_ = std::chrono::steady_clock::now();
  return loop();
}

bool AppLoop::startVideo() {
  if (headless_) {
    Renderer2D::get().setWindowSize(cl_.width ? cl_.width : Screen::referenceWidth,
                                    cl_.height ? cl_.height : Screen::referenceHeight);
    Renderer2D::get().init(nullptr, true);
    return true;
  }
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "gravenix: cannot open a window (%s); try --headless\n", SDL_GetError());
    return false;
  }
  // GRAVENIX_RENDERER=software or accelerated overrides the platform's choice of renderer.
  const char* r = std::getenv("GRAVENIX_RENDERER");
  WindowPlan plan = planWindow(r ? r : "");
  if (cl_.width) {
    plan.width = cl_.width;
    plan.height = cl_.height;
  }
  if (plan.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_ = SDL_CreateWindow(cfg_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, plan.width,
                             plan.height, plan.flags);
  if (!window_) {
    std::fprintf(stderr, "gravenix: cannot open a window (%s); try --headless\n", SDL_GetError());
    return false;
  }
  if (!Renderer2D::get().init(window_, plan.software)) return false;
  watchWindow();
  return true;
}

bool AppLoop::pumpEvents() {
  if (headless_) return true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // The player's input brings the display's pace back at once: a drag's frames must not each span a wait.
    if (e.type != SDL_USEREVENT) idle_.wake();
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
        if (!e.key.repeat &&
            (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))))
          toggleFullscreen();
        break;
      default:
        break;
    }
    Input::handleEvent(e);
  }
  return true;
}

// F11 and Alt+Enter, in every scene. In the browser SDL asks the page for fullscreen, which the page
// grants at the key press itself.
void AppLoop::toggleFullscreen() {
  if (!window_) return;
  bool on = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (SDL_SetWindowFullscreen(window_, on ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::warning(std::string("App: fullscreen could not be ") + (on ? "left" : "entered") + ": " + SDL_GetError());
  Renderer2D::get().invalidate();
}

float AppLoop::frame() {
  // A sound device looked for after the first frame is there before the second frame's sounds.
  if (audio_.joinable()) audio_.join();
  float dt = kHeadlessFrame;
  if (!headless_) {
    auto now = std::chrono::steady_clock::now();
    dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
  }
  if (!pumpEvents()) quit_ = true;
  Engine::get().step(dt, idle_.waited());
  if (!firstFrameReported_) {
    firstFrameReported_ = true;
    firstFrameShown();
    // Start-up cost as players feel it: from main() to the first picture handed to the display.
    if (std::getenv("GRAVENIX_TIMING"))
      std::fprintf(
          stderr, "gravenix: first frame presented %.1f ms after start\n",
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart()).count());
  }
  if (Platform::quitRequested()) quit_ = true;
  pace();
  return dt;
}

void AppLoop::shutdown() {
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

int runApp(const CommandLine& cl, const AppConfig& cfg) {
  processStart();
  Log::setEcho(true);  // stderr only: stdout carries the driver's answers
  if (cl.seed) Random::seed(*cl.seed);
  return AppLoop::start(cl, cfg);
}

}  // namespace gx
