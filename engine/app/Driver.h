// The automation driver: one JSON command per line in, exactly one JSON answer per line out.
#pragma once

#include <array>
#include <functional>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/input/KeyCode.h"

namespace gx {

// What the driver needs from the running app; the app fills these in so the driver stays testable.
struct DriverHooks {
  // Runs one frame and returns the real seconds it stood for.
  std::function<float()> frame;
  // Window pixels, origin top-left.
  std::function<std::optional<std::array<float, 2>>(GameObject&)> screenPoint;
  std::function<std::optional<std::array<float, 4>>(GameObject&)> screenRect;
  std::function<std::optional<std::string>(GameObject&)> text;
  std::function<std::optional<bool>(GameObject&)> interactable;
  std::function<std::optional<bool>(GameObject&)> isOn;
  // The tint of the object's first graphic, as [r, g, b, a].
  std::function<std::optional<std::array<float, 4>>(GameObject&)> color;
  // Pointer at a window pixel, pressed or not.
  std::function<void(float x, float y, bool down)> pointer;
  // A key held or let go, for the next frame.
  std::function<void(KeyCode key, bool down)> key;
  std::function<bool(const std::string& file, std::string& error)> screenshot;
  // Switches filling pixels on or off (frames are still laid out and described); unset where it cannot be.
  std::function<void(bool on)> pixels;
  std::function<void()> quit;
};

class Driver {
 public:
  explicit Driver(DriverHooks hooks) : hooks_(std::move(hooks)) {}
  // Answers one command line; never throws. Sets quitting() after a quit command.
  std::string handle(const std::string& line);
  bool quitting() const { return quit_; }
  // Reads standard input until it ends or a quit command, writing answers to standard output.
  void runOnStdio();

  // Every "op" the driver answers, in table order; docs/driver.md lists the same ones.
  static std::vector<std::string_view> commandNames();

 private:
  // One function per command, found by its "op" in commandTable().
  using Command = Json (Driver::*)(const Json& cmd);
  struct CommandEntry {
    std::string_view op;
    Command run;
  };
  static std::span<const CommandEntry> commandTable();
  Json run(const Json& cmd);
  Json framesCommand(const Json& cmd);
  Json secondsCommand(const Json& cmd);
  Json untilCommand(const Json& cmd);
  Json findCommand(const Json& cmd);
  Json childrenCommand(const Json& cmd);
  Json tapCommand(const Json& cmd);
  Json dragCommand(const Json& cmd);
  Json pointerCommand(const Json& cmd);
  Json keyCommand(const Json& cmd);
  Json prefCommand(const Json& cmd);
  Json sceneCommand(const Json& cmd);
  Json logCommand(const Json& cmd);
  Json screenshotCommand(const Json& cmd);
  Json pixelsCommand(const Json& cmd);
  Json quitCommand(const Json& cmd);
  Json describe(GameObject& g);
  GameObject* lookup(const Json& cmd, Json& error);
  void frames(long n);
  DriverHooks hooks_;
  bool quit_ = false;
};

}  // namespace gx
