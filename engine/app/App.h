// The application: window or headless set-up, the frame loop, the driver and shutdown.
#pragma once

#include <functional>
#include <string>

#include "engine/app/CommandLine.h"

namespace gx {

struct AppConfig {
  std::string title = "Gravenix";
  // The scene the game starts in when --scene is not given.
  std::string firstScene;
  // When the first scene sounds nothing in its first frame, the sound device (and the mixer library) is opened
  // while that frame is on the screen instead of before it, so the first picture comes sooner.
  bool silentFirstFrame = false;
};

// Runs the game until it quits; returns the process exit code.
int runApp(const CommandLine& cl, const AppConfig& cfg);

}  // namespace gx
