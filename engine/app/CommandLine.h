// The game's command line: window or headless and its size, frame limit, screenshot, start scene, data folder, seed, driver.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gx {

struct CommandLine {
  bool headless = false;
  bool window = false;  // forces a window even with --drive
  bool drive = false;
  long frames = -1;  // quit after this many frames; -1 runs until asked to quit
  std::string screenshot;
  std::string scene;
  std::string dataDir;
  std::optional<uint64_t> seed;
  // --size WxH: the window's size in pixels (a phone's screen, say), instead of the platform's choice.
  int width = 0, height = 0;
  bool help = false;

  // Parses argv; on a bad argument returns nullopt with a message in error.
  static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
  static std::string usage();
  // The driver implies headless unless a window is asked for.
  bool runsHeadless() const { return headless || (drive && !window); }
};

}  // namespace gx
