// The driver's command table: one function per command (frames, waits, lookups, taps, drags, the back key,
// stored values, scenes, log, pixels, screenshots), found by its "op".
#include "engine/app/Driver.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <iostream>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumberRange.h"
#include "engine/input/KeyNames.h"
#include "engine/platform/Platform.h"
#include "engine/store/PlayerPrefs.h"

namespace gx {

namespace {
Json fail(const std::string& why) { return Json{{"ok", false}, {"error", why}}; }
// A success answer: "ok" first, then the command's own fields in order.
Json done(std::initializer_list<std::pair<const char*, Json>> fields = {}) {
  Json answer{{"ok", true}};
  for (const auto& [key, value] : fields) answer[key] = value;
  return answer;
}
constexpr long kMaxFrames = 1'000'000;

bool point(const Json& j, float& x, float& y) {
  if (!j.is_array() || j.size() != 2) return false;
  auto fx = finiteFloat(j[0]), fy = finiteFloat(j[1]);
  if (!fx || !fy) return false;
  x = *fx;
  y = *fy;
  return true;
}
}  // namespace

std::string Driver::handle(const std::string& line) {
  Json answer;
  std::string err;
  auto cmd = parseJson(line, &err);
  if (!cmd) {
    answer = fail("not a JSON command: " + err);
  } else if (!cmd->is_object() || !cmd->contains("op") || !(*cmd)["op"].is_string()) {
    answer = fail("a command is an object with a string \"op\"");
  } else {
    try {
      answer = run(*cmd);
    } catch (const std::exception& e) {
      answer = fail(std::string("command failed: ") + e.what());
    }
  }
  return writeCompact(answer);
}

void Driver::frames(long n) {
  for (long i = 0; i < n && !quit_; ++i)
    if (hooks_.frame) hooks_.frame();
}

GameObject* Driver::lookup(const Json& cmd, Json& error) {
  if (!cmd.contains("path") || !cmd["path"].is_string()) {
    error = fail("\"path\" must be a string");
    return nullptr;
  }
  return GameObject::Find(cmd["path"].get<std::string>());
}

Json Driver::describe(GameObject& g) {
  Json o = Json::object();
  o["found"] = true;
  o["active"] = g.activeInHierarchy();
  o["name"] = g.name();
  Vec3 w = g.transform().position();
  o["world"] = Json::array({w.x, w.y, w.z});
  if (hooks_.screenPoint)
    if (auto s = hooks_.screenPoint(g)) o["screen"] = Json::array({(*s)[0], (*s)[1]});
  if (hooks_.screenRect)
    if (auto r = hooks_.screenRect(g)) o["rect"] = Json::array({(*r)[0], (*r)[1], (*r)[2], (*r)[3]});
  if (hooks_.text)
    if (auto t = hooks_.text(g)) o["text"] = *t;
  if (hooks_.interactable)
    if (auto i = hooks_.interactable(g)) o["interactable"] = *i;
  if (hooks_.isOn)
    if (auto v = hooks_.isOn(g)) o["isOn"] = *v;
  if (hooks_.color)
    if (auto c = hooks_.color(g)) o["color"] = Json::array({(*c)[0], (*c)[1], (*c)[2], (*c)[3]});
  return o;
}

std::span<const Driver::CommandEntry> Driver::commandTable() {
  // In the order docs/driver.md lists them.
  // clang-format off
  static constexpr CommandEntry table[] = {
      {"frames", &Driver::framesCommand},
      {"seconds", &Driver::secondsCommand},
      {"until", &Driver::untilCommand},
      {"find", &Driver::findCommand},
      {"children", &Driver::childrenCommand},
      {"tap", &Driver::tapCommand},
      {"drag", &Driver::dragCommand},
      {"pointer", &Driver::pointerCommand},
      {"key", &Driver::keyCommand},
      {"pref", &Driver::prefCommand},
      {"scene", &Driver::sceneCommand},
      {"log", &Driver::logCommand},
      {"pixels", &Driver::pixelsCommand},
      {"screenshot", &Driver::screenshotCommand},
      {"quit", &Driver::quitCommand},
  };
  // clang-format on
  return table;
}

std::vector<std::string_view> Driver::commandNames() {
  std::vector<std::string_view> names;
  for (const CommandEntry& e : commandTable()) names.push_back(e.op);
  return names;
}

Json Driver::run(const Json& cmd) {
  const std::string op = cmd["op"].get<std::string>();
  for (const CommandEntry& e : commandTable())
    if (e.op == op) return (this->*e.run)(cmd);
  return fail("unknown op '" + op + "'");
}

Json Driver::framesCommand(const Json& cmd) {
  const long n = cmd.contains("n") && cmd["n"].is_number_integer() ? wholeNumber<long>(cmd["n"]).value_or(-1) : -1;
  if (n < 0 || n > kMaxFrames) return fail("\"n\" must be a whole number from 0 to 1000000");
  frames(n);
  return done({{"frame", Time::frameCount()}});
}

Json Driver::secondsCommand(const Json& cmd) {
  if (!cmd.contains("s") || !cmd["s"].is_number() || !(cmd["s"].get<double>() >= 0) || cmd["s"].get<double>() > 3600)
    return fail("\"s\" must be a number of seconds from 0 to 3600");
  double want = cmd["s"].get<double>(), passed = 0;
  long n = 0;
  while (passed + 1e-9 < want && !quit_ && hooks_.frame && n < kMaxFrames) {
    passed += hooks_.frame();
    ++n;
  }
  return done({{"frames", n}});
}

// Waiting on what the screen shows instead of a guessed frame count: a script is as fast as the game.
Json Driver::untilCommand(const Json& cmd) {
  if (!cmd.contains("path") || !cmd["path"].is_string()) return fail("\"path\" must be a string");
  if (cmd.contains("found") && !cmd["found"].is_boolean()) return fail("\"found\" must be true or false");
  const long max =
      cmd.contains("max") && cmd["max"].is_number_integer() ? wholeNumber<long>(cmd["max"]).value_or(-1) : -1;
  if (max < 0 || max > kMaxFrames) return fail("\"max\" must be a whole number from 0 to 1000000");
  const std::string path = cmd["path"].get<std::string>();
  const bool want = cmd.value("found", true);
  auto met = [&] { return (GameObject::Find(path) != nullptr) == want; };
  long n = 0;
  while (!met() && n < max && !quit_ && hooks_.frame) {
    hooks_.frame();
    ++n;
  }
  return done({{"frames", n}, {"met", met()}});
}

Json Driver::findCommand(const Json& cmd) {
  Json err;
  GameObject* g = lookup(cmd, err);
  if (!err.is_null()) return err;
  if (!g) return done({{"found", false}});
  Json out = done();
  out.update(describe(*g));
  return out;
}

Json Driver::childrenCommand(const Json& cmd) {
  Json err;
  GameObject* g = lookup(cmd, err);
  if (!err.is_null()) return err;
  if (!g) return done({{"found", false}, {"children", Json::array()}});
  Json kids = Json::array();
  for (auto& c : g->children()) kids.push_back(describe(*c));
  return done({{"found", true}, {"children", kids}});
}

Json Driver::tapCommand(const Json& cmd) {
  float x = 0, y = 0;
  if (cmd.contains("path")) {
    Json err;
    GameObject* g = lookup(cmd, err);
    if (!err.is_null()) return err;
    if (!g) return fail("no active object at '" + cmd["path"].get<std::string>() + "'");
    auto r = hooks_.screenRect ? hooks_.screenRect(*g) : std::nullopt;
    if (!r) return fail("'" + g->name() + "' has no on-screen rect to tap");
    x = ((*r)[0] + (*r)[2]) / 2;
    y = ((*r)[1] + (*r)[3]) / 2;
  } else if (!cmd.contains("screen") || !point(cmd["screen"], x, y)) {
    return fail("tap needs \"path\" or \"screen\": [x, y]");
  }
  if (!hooks_.pointer) return fail("no pointer input in this run");
  hooks_.pointer(x, y, true);
  frames(1);
  hooks_.pointer(x, y, false);
  frames(1);
  return done({{"screen", Json::array({x, y})}});
}

Json Driver::dragCommand(const Json& cmd) {
  float fx, fy, tx, ty;
  if (!cmd.contains("from") || !point(cmd["from"], fx, fy) || !cmd.contains("to") || !point(cmd["to"], tx, ty))
    return fail("drag needs \"from\": [x, y] and \"to\": [x, y]");
  long n = cmd.contains("frames") ? wholeNumber<long>(cmd["frames"]).value_or(0) : 10;
  if (n < 1 || n > 10000) return fail("\"frames\" must be from 1 to 10000");
  if (!hooks_.pointer) return fail("no pointer input in this run");
  hooks_.pointer(fx, fy, true);
  frames(1);
  for (long i = 1; i <= n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n);
    hooks_.pointer(fx + (tx - fx) * t, fy + (ty - fy) * t, true);
    frames(1);
  }
  hooks_.pointer(tx, ty, false);
  frames(1);
  return done();
}

// The primitive under tap and drag: hold, move or lift the pointer, then one frame.
Json Driver::pointerCommand(const Json& cmd) {
  float x, y;
  if (!cmd.contains("screen") || !point(cmd["screen"], x, y) || !cmd.contains("down") || !cmd["down"].is_boolean())
    return fail("pointer needs \"screen\": [x, y] and \"down\": true or false");
  if (!hooks_.pointer) return fail("no pointer input in this run");
  hooks_.pointer(x, y, cmd["down"].get<bool>());
  frames(1);
  return done();
}

// The key goes down with its modifiers for one frame, then all of them are let go.
Json Driver::keyCommand(const Json& cmd) {
  if (!cmd.contains("key") || !cmd["key"].is_string()) return fail("\"key\" must be a key name");
  KeyCode key = keyNamed(cmd["key"].get<std::string>());
  if (key == KeyCode::None) return fail("no key is named \"" + cmd["key"].get<std::string>() + "\"");
  std::vector<KeyCode> mods;
  if (cmd.contains("mods")) {
    if (!cmd["mods"].is_array()) return fail("\"mods\" must be a list of \"shift\", \"ctrl\" or \"alt\"");
    for (const Json& m : cmd["mods"]) {
      KeyCode k = m.is_string() ? keyNamed(m.get<std::string>()) : KeyCode::None;
      if (k != KeyCode::Shift && k != KeyCode::Control && k != KeyCode::Alt)
        return fail("\"mods\" must be a list of \"shift\", \"ctrl\" or \"alt\"");
      mods.push_back(k);
    }
  }
  if (!hooks_.key) return fail("no key input in this run");
  for (KeyCode m : mods) hooks_.key(m, true);
  hooks_.key(key, true);
  frames(1);
  hooks_.key(key, false);
  for (KeyCode m : mods) hooks_.key(m, false);
  return done();
}

Json Driver::prefCommand(const Json& cmd) {
  if (!cmd.contains("key") || !cmd["key"].is_string()) return fail("\"key\" must be a string");
  std::string key = cmd["key"].get<std::string>();
  Json v = nullptr;
  switch (PlayerPrefs::kindOf(key)) {
    case PlayerPrefs::Kind::Int:
      v = PlayerPrefs::GetInt(key);
      break;
    case PlayerPrefs::Kind::Float:
      v = PlayerPrefs::GetFloat(key);
      break;
    case PlayerPrefs::Kind::String:
      v = PlayerPrefs::GetString(key);
      break;
    case PlayerPrefs::Kind::None:
      break;
  }
  return done({{"value", v}});
}

Json Driver::sceneCommand(const Json&) {
  Json loaded = Json::array();
  for (auto& s : Engine::get().scenes())
    if (s->name() != "DontDestroyOnLoad") loaded.push_back(s->name());
  return done({{"active", Engine::get().activeScene().name()}, {"loaded", loaded}});
}

Json Driver::logCommand(const Json&) {
  Json lines = Json::array();
  for (auto& l : Log::take()) lines.push_back(l.text);
  return done({{"lines", lines}});
}

Json Driver::pixelsCommand(const Json& cmd) {
  if (!cmd.contains("on") || !cmd["on"].is_boolean()) return fail("pixels needs \"on\": true or false");
  if (!hooks_.pixels) return fail("pixels are always drawn in this run");
  hooks_.pixels(cmd["on"].get<bool>());
  return done();
}

Json Driver::screenshotCommand(const Json& cmd) {
  if (!cmd.contains("file") || !cmd["file"].is_string() || cmd["file"].get<std::string>().empty())
    return fail("\"file\" must be a file name");
  if (!hooks_.screenshot) return fail("no drawing in this run");
  std::string err;
  if (!hooks_.screenshot(cmd["file"].get<std::string>(), err)) return fail(err);
  return done({{"file", cmd["file"]}});
}

Json Driver::quitCommand(const Json&) {
  quit_ = true;
  if (hooks_.quit) hooks_.quit();
  return done();
}

void Driver::runOnStdio() {
  std::string line;
  // The game itself may ask to quit (an exit dialog's "Yes"); the run then ends as after a "quit" command.
  while (!quit_ && !Platform::quitRequested() && std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::string answer = handle(line);
    std::fwrite(answer.data(), 1, answer.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
}

}  // namespace gx
