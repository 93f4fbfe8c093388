// Entry point of the game: parse the command line and run.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "game/GameTypes.h"
#include "game/common/SceneNames.h"
#include "game/sound/musicScript.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto cl = gx::CommandLine::parse(args, error);
  if (!cl) {
    std::fprintf(stderr, "gravenix: %s\n%s", error.c_str(), gx::CommandLine::usage().c_str());
    return 2;
  }
  if (cl->help) {
    std::fputs(gx::CommandLine::usage().c_str(), stdout);
    return 0;
  }
  gravenix::registerGameTypes();
  gx::AppConfig cfg;
  cfg.firstScene = gravenix::scenes::kStart;
  cfg.silentFirstFrame = true;  // the splash: the music starts with the main menu
  // A scene named on the command line is the one to look at, not a detour on the way to the main menu.
  if (!cl->scene.empty() && cl->scene != cfg.firstScene) gravenix::musicScript::openMainMenuAtStart = false;
  return gx::runApp(*cl, cfg);
}
