// The app loop on the desktop: a window sized to the display, sound found on a thread of its own, frames
// held to the display's pace, and a loop that returns when the game ends.
#include "engine/app/AppLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/app/Driver.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/WakeTime.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Screen.h"

namespace gx {

namespace {
// SDL frees the per-thread storage its calls leave (the error buffer) only for threads it made itself.
void openSoundOffThread() {
  AudioDevice::get().open();
  SDL_TLSCleanup();
}

// Any event ends a still screen's wait; SDL's queue takes one from any thread.
void pushWake() {
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  SDL_PushEvent(&e);
}
}  // namespace

int AppLoop::start(const CommandLine& cl, const AppConfig& cfg) {
  AppLoop loop(cl, cfg);
  WakeTime::setWaker(pushWake);
  const int code = loop.run();
  WakeTime::setWaker(nullptr);
  return code;
}

void AppLoop::openSound() {
  if (!soundAfterFirstFrame_) audio_ = std::thread(openSoundOffThread);
}

AppLoop::WindowPlan AppLoop::planWindow(const std::string& choice) {
  WindowPlan plan;
  // Portrait at the reference aspect, as large as fits the display.
  plan.height = 960;
  SDL_DisplayMode dm;
  if (SDL_GetDesktopDisplayMode(0, &dm) == 0 && dm.h > 0) plan.height = std::min(1280, dm.h * 85 / 100);
  plan.width = plan.height * Screen::referenceWidth / Screen::referenceHeight;
  // SDL's software renderer up to the reference height: it starts in half the time and a third of
  // the memory of an OpenGL context and draws this game in a few milliseconds; taller windows,
  // where filling every pixel on the processor would cost frames, get the accelerated one.
  plan.software = choice == "software" || (choice != "accelerated" && plan.height <= Screen::referenceHeight);
  plan.flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  return plan;
}

// The desktop reports a resized window among the events the loop pumps.
void AppLoop::watchWindow() {}

void AppLoop::firstFrameShown() {
  if (soundAfterFirstFrame_) audio_ = std::thread(openSoundOffThread);
}

void AppLoop::pace() {
  // Without vsync (the software renderer) the loop would spin; hold it to the display's pace.
  if (headless_) {
    WakeTime::take();
    return;
  }
  // On a still screen it waits for the player, or for what the engine says is due next.
  idle_.frameDone(Renderer2D::get().framesDrawn(), Input::touchCount() > 0 || Input::GetMouseButton(0));
  double due = 0;
  if (idle_.still())
    due = Engine::get().secondsToDue(IdleWait::kPollSeconds);
  else
    WakeTime::take();  // a frame at the display's pace comes before any of them
  idle_.pace(last_ + std::chrono::microseconds(16'667), due);
}

int AppLoop::loop() {
  if (cl_.drive) {
    DriverHooks h = appReadHooks();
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
  } else {
    while (!quit_) {
      if (cl_.frames >= 0 && Time::frameCount() >= cl_.frames) break;
      frame();
    }
  }

  int code = 0;
  if (!cl_.screenshot.empty()) {
    if (!Renderer2D::get().screenshot(cl_.screenshot)) code = 1;
  }
  if (!cl_.drive && headless_)
    std::printf("gravenix: ran %ld frames of scene '%s' headless (%.2f s of game time)%s%s\n", Time::frameCount(),
                scene_.c_str(), Time::time(), cl_.screenshot.empty() ? "" : ", screenshot ", cl_.screenshot.c_str());
  shutdown();
  return code;
}

}  // namespace gx
