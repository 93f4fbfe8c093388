// Parsing of the command line, strict about values so a typo never starts a different game.
#include "engine/app/CommandLine.h"

#include <charconv>

namespace gx {

namespace {
template <class T>
bool number(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::string CommandLine::usage() {
  return "usage: gravenix [--headless] [--window] [--drive] [--frames N] [--screenshot FILE]\n"
         "                [--size WxH] [--scene NAME] [--data-dir DIR] [--seed N]\n";
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine c;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless")
      c.headless = true;
    else if (a == "--window")
      c.window = true;
    else if (a == "--drive")
      c.drive = true;
    else if (a == "--help" || a == "-h")
      c.help = true;
    else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!number(v, c.frames) || c.frames < 0) {
        error = "--frames needs a whole number of frames, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      uint64_t s;
      if (!value(v)) return std::nullopt;
      if (!number(v, s)) {
        error = "--seed needs a whole number, not '" + v + "'";
        return std::nullopt;
      }
      c.seed = s;
    } else if (a == "--screenshot") {
      if (!value(c.screenshot)) return std::nullopt;
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      size_t x = v.find('x');
      // The same bounds the screen itself takes, so a size given is a size used.
      if (x == std::string::npos || !number(v.substr(0, x), c.width) || !number(v.substr(x + 1), c.height) ||
          c.width < 1 || c.height < 1 || c.width > 16384 || c.height > 16384) {
        error = "--size needs a width and a height in pixels such as 390x844, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--scene") {
      if (!value(c.scene)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(c.dataDir)) return std::nullopt;
    } else {
      error = "unknown argument '" + a + "'";
      return std::nullopt;
    }
  }
  return c;
}

}  // namespace gx
