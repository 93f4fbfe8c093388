// Settings file loading with safe defaults, address checks, and the data folder; the platform's own steps
// (opening a link, finding a display) are in PlatformDesktop.cpp and PlatformBrowser.cpp.
#include "engine/platform/Platform.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace gx {

namespace {
constexpr size_t kMaxUrlLength = 8192;

Json defaults() {
  return Json{
      {"packageName", "com.pelmora.gravenix"}, {"version", "1.0.0"}, {"platform", "other"}, {"links", Json::object()}};
}

struct State {
  std::optional<std::filesystem::path> configFile;
  std::optional<Json> config;
  std::optional<Platform::Kind> kind;
  std::optional<bool> headless;
  std::filesystem::path dataDir;
  std::vector<std::string> opened;
  std::vector<std::string> warnedKeys;  // bad keys are reported once per reading of the file
  bool quit = false;
};
State& state() {
  static State s;
  return s;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string stringKey(const char* key) {
  const Json& c = Platform::config();
  auto it = c.find(key);
  if (it != c.end() && it->is_string()) return it->get<std::string>();
  auto& warned = state().warnedKeys;
  if (it != c.end() && std::find(warned.begin(), warned.end(), key) == warned.end()) {
    warned.emplace_back(key);
    Log::warning(std::string("App settings: \"") + key + "\" is not a string; the default is used");
  }
  return defaults()[key].get<std::string>();
}

// Keeps a refused address on one log line and bounded in length.
std::string printable(std::string_view url) {
  std::string s(url.substr(0, 200));
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return s;
}

}  // namespace

const Json& Platform::config() {
  State& s = state();
  if (s.config) return *s.config;
  std::filesystem::path file = s.configFile ? *s.configFile : Resources::root() / "config/app.json";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::warning("App settings '" + file.string() + "' not found; defaults are used");
    return *(s.config = defaults());
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string err;
  auto j = parseJson(text.str(), &err);
  if (!j || !j->is_object()) {
    Log::error("App settings '" + file.string() + "' are not a JSON object" + (err.empty() ? "" : ": " + err) +
               "; defaults are used");
    return *(s.config = defaults());
  }
  return *(s.config = std::move(*j));
}

void Platform::setConfigFile(std::filesystem::path file) {
  state().configFile = std::move(file);
  reloadConfig();
}

void Platform::reloadConfig() {
  state().config.reset();
  state().warnedKeys.clear();
}

Platform::Kind Platform::kind() {
  if (auto k = state().kind) return *k;
  std::string name = lower(stringKey("platform"));
  Kind k = Kind::Other;
  if (name == "android")
    k = Kind::Android;
  else if (name == "iphone" || name == "ios")
    k = Kind::IPhone;
  else if (name != "other")
    Log::warning("App settings: unknown platform '" + printable(name) + "'; 'other' is used");
  state().kind = k;
  return k;
}

void Platform::setKind(Kind k) { state().kind = k; }

std::string Platform::packageName() { return stringKey("packageName"); }

std::string Platform::version() { return stringKey("version"); }

bool Platform::isAllowedUrl(std::string_view url) {
  if (url.size() > kMaxUrlLength) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme = lower(url.substr(0, colon));
  std::string_view rest = url.substr(colon + 1);
  // A mail link carries no "//": an address, then an optional query of escaped fields.
  if (scheme == "mailto") return !rest.empty() && rest[0] != '?' && rest.find('@') != std::string_view::npos;
  if (rest.substr(0, 2) != "//") return false;
  rest.remove_prefix(2);
  if (rest.empty()) return false;
  if (scheme == "market") return true;
  if (scheme != "http" && scheme != "https") return false;
  return rest[0] != '/' && rest[0] != '?' && rest[0] != '#';
}

bool Platform::OpenURL(const std::string& url) {
  if (!isAllowedUrl(url)) {
    Log::warning("OpenURL refused '" + printable(url) + "': only http, https, market and mailto addresses are opened");
    return false;
  }
  State& s = state();
  s.opened.push_back(url);
  const char* off = std::getenv("GX_NO_OPEN_URL");
  if (headless() || (off && *off)) return true;
  return launch(url);
}

const std::vector<std::string>& Platform::openedUrls() { return state().opened; }

void Platform::setHeadless(bool on) { state().headless = on; }

bool Platform::headless() {
  if (auto h = state().headless) return *h;
  return !hasDisplay();
}

void Platform::Quit() { state().quit = true; }

bool Platform::quitRequested() { return state().quit; }

std::filesystem::path Platform::dataDir() {
  State& s = state();
  if (!s.dataDir.empty()) return s.dataDir;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "gravenix";
  const char* home = std::getenv("HOME");
  if (home && *home && std::filesystem::path(home).is_absolute())
    return std::filesystem::path(home) / ".local/share/gravenix";
  static bool warned = false;
  if (!warned) Log::warning("No HOME or XDG_DATA_HOME; saved data goes to the temporary folder");
  warned = true;
  std::error_code ec;
  return std::filesystem::temp_directory_path(ec) / "gravenix";
}

void Platform::setDataDir(std::filesystem::path dir) { state().dataDir = std::move(dir); }

void Platform::reset() {
  State& s = state();
  s.configFile.reset();
  reloadConfig();
  s.kind.reset();
  s.headless.reset();
  s.dataDir.clear();
  s.opened.clear();
  s.quit = false;
}

}  // namespace gx
