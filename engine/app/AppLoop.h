// The frame loop of window and headless runs; the steps where the desktop and the browser differ are in
// AppLoopDesktop.cpp and AppLoopBrowser.cpp, and the build takes one.
#pragma once

#include <SDL.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/app/App.h"
#include "engine/app/Driver.h"
#include "engine/app/IdleWait.h"

namespace gx {

// What the driver reads of the running game; the browser page's query reads the same.
DriverHooks appReadHooks();

class AppLoop {
 public:
  AppLoop(const CommandLine& cl, const AppConfig& cfg) : cl_(cl), cfg_(cfg) {}

  // Opens the sound, the window and the store and loads the first scene, then runs frames as the platform
  // does (loop()). Returns the process exit code, where the platform returns at all.
  int run();
  // Runs a loop that lives as long as the platform needs it; returns what run() returns.
  static int start(const CommandLine& cl, const AppConfig& cfg);

  // Events in, a frame of the engine, the picture out; returns the seconds the frame stood for.
  float frame();
  // A frame asked the game to end.
  bool quitting() const { return quit_; }
  // Saves, ends web requests, the engine, the window and the sound.
  void shutdown();
  SDL_Window* window() const { return window_; }

 private:
  struct WindowPlan {
    int width = 0, height = 0;
    bool software = false;  // SDL's renderer that draws on the processor
    Uint32 flags = 0;
  };

  // The platform's steps.
  // Opens the sound device for a window, at once or on a thread of its own.
  void openSound();
  // The window's size and renderer; `choice` is GRAVENIX_RENDERER ("software", "accelerated" or empty).
  WindowPlan planWindow(const std::string& choice);
  // Follows what the platform changes about the window once it is open.
  void watchWindow();
  // Runs frames from the first scene until the game ends, then shuts down.
  int loop();
  // After the first frame was handed to the display.
  void firstFrameShown();
  // Holds a frame to the display's pace where nothing else does.
  void pace();

  bool startVideo();
  // Pumps window events; false when the window was closed.
  bool pumpEvents();
  void toggleFullscreen();

  const CommandLine& cl_;
  const AppConfig& cfg_;
  std::string scene_;
  bool headless_ = false;
  bool quit_ = false;
  bool firstFrameReported_ = false;
  bool soundAfterFirstFrame_ = false;
  SDL_Window* window_ = nullptr;
  std::thread audio_;
  IdleWait idle_;  // the desktop's pace on a still screen
  std::chrono::steady_clock::time_point last_;
};

}  // namespace gx
