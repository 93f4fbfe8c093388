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
};

// Runs the game until it quits; returns the process exit code.
int runApp(const CommandLine& cl, const AppConfig& cfg);

}  // namespace gx
