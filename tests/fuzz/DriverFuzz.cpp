// Fuzz harness: the game's command line from the first input line, driver commands from the rest.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Driver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gx::Log::setEcho(false);
  gx::registerEngineTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream lines(text);
  std::string first;
  std::getline(lines, first);
  std::vector<std::string> args;
  std::istringstream words(first);
  for (std::string w; words >> w;) args.push_back(w);
  std::string error;
  (void)gx::CommandLine::parse(args, error);

  gx::Engine::reset();
  gx::DriverHooks hooks;
  // A frame only advances the clock: the driver's own bounds are what is under test, not the scenes.
  hooks.frame = [] { return 1.f / 60; };
  hooks.pointer = [](float, float, bool) {};
  gx::Driver driver(hooks);
  for (std::string line; std::getline(lines, line) && !driver.quitting();) {
    std::string answer = driver.handle(line);
    if (answer.find('\n') != std::string::npos) __builtin_trap();  // one answer is one line
  }
  gx::PlayerPrefs::DeleteAll();
  gx::Engine::reset();
  gx::Log::take();
  return 0;
}
