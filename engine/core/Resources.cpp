// Resolution of resource paths to files under the asset folder, with a cache per path.
#include "engine/core/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <fstream>
#include <limits>
#include <mutex>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/LateFiles.h"
#include "engine/core/Log.h"
#include "engine/core/NumberRange.h"

#ifndef GRAVENIX_ASSETS
#define GRAVENIX_ASSETS "assets"
#endif

namespace gx {

namespace {
struct Cache {
  std::filesystem::path root;
  std::map<std::string, std::shared_ptr<const Prefab>> prefabs;
  std::map<std::string, std::shared_ptr<const Sprite>> sprites;
  std::map<std::string, std::shared_ptr<const TextAsset>> texts;
  std::map<std::string, std::shared_ptr<const AudioClip>> audio;
};
Cache& cache() {
  static Cache c = [] {
    Cache x;
    const char* env = std::getenv("GRAVENIX_ASSETS");
    x.root = env && *env ? env : GRAVENIX_ASSETS;
    return x;
  }();
  return c;
}

bool readFile(const std::filesystem::path& f, std::string& out) {
  std::ifstream in(f, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Resource paths are relative names inside the asset folder; nothing may climb out of it.
bool safePath(const std::string& p) {
  if (p.empty() || p.find('\0') != std::string::npos) return false;
  std::filesystem::path fp(p);
  for (auto& part : fp)
    if (part == "..") return false;
  return true;
}

std::string strip(const std::string& p) {
  size_t i = 0;
  while (i < p.size() && p[i] == '/') ++i;
  return p.substr(i);
}

std::string sceneFileName(const std::string& nameOrPath) {
  size_t slash = nameOrPath.find_last_of('/');
  return "scenes/" + (slash == std::string::npos ? nameOrPath : nameOrPath.substr(slash + 1));
}

// WAV length from its header, so clip lengths are known without a sound device.
float wavLength(const std::filesystem::path& f) {
  std::ifstream in(f, std::ios::binary);
  char hdr[12];
  if (!in.read(hdr, 12) || std::string(hdr, 4) != "RIFF" || std::string(hdr + 8, 4) != "WAVE") return 0;
  uint32_t byteRate = 0, dataSize = 0;
  char id[4];
  uint32_t size;
  while (in.read(id, 4) && in.read(reinterpret_cast<char*>(&size), 4)) {
    std::string tag(id, 4);
    if (tag == "fmt ") {
      std::string fmt(size, '\0');
      in.read(fmt.data(), size);
      if (size >= 12) std::memcpy(&byteRate, fmt.data() + 8, 4);
    } else if (tag == "data") {
      dataSize = size;
      break;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return byteRate ? static_cast<float>(dataSize) / static_cast<float>(byteRate) : 0;
}
}  // namespace

void Resources::setRoot(std::filesystem::path root) {
  clearCache();
  cache().root = std::move(root);
}

const std::filesystem::path& Resources::root() { return cache().root; }

void Resources::clearCache() {
  auto& c = cache();
  c.prefabs.clear();
  c.sprites.clear();
  c.texts.clear();
  c.audio.clear();
}

std::optional<std::filesystem::path> Resources::locate(const std::string& path,
                                                       std::initializer_list<const char*> exts) {
  std::string p = strip(path);
  if (!safePath(p)) return std::nullopt;
  std::error_code ec;
  for (const char* e : exts) {
    auto f = root() / (p + e);
    if (std::filesystem::is_regular_file(f, ec)) return f;
  }
  auto exact = root() / p;
  if (std::filesystem::is_regular_file(exact, ec)) return exact;
  return std::nullopt;
}

bool Resources::comesLater(const std::string& path, std::initializer_list<const char*> exts) {
  if (!LateFiles::anyPending()) return false;
  std::string p = strip(path);
  if (!safePath(p)) return false;
  for (const char* e : exts)
    if (LateFiles::pending(root() / (p + e))) return true;
  return LateFiles::pending(root() / p);
}

bool Resources::sceneComesLater(const std::string& nameOrPath) {
  return comesLater(sceneFileName(nameOrPath), {".json"});
}

namespace {
bool& leaveLateOut() {
  static bool on = false;
  return on;
}
}  // namespace

bool Resources::setLeaveLateOut(bool on) { return std::exchange(leaveLateOut(), on); }

std::optional<std::filesystem::path> Resources::lateFileNamedBy(const std::string& sceneNameOrPath) {
  if (!LateFiles::anyPending()) return std::nullopt;
  auto scene = loadSceneData(sceneNameOrPath, true);
  if (!scene) return std::nullopt;
  std::set<std::string> seen;
  std::optional<std::filesystem::path> found;
  // Every string may be a resource path: a picture, a template or a clip, named with or without its ending.
  std::function<void(const Json&)> walk = [&](const Json& j) {
    if (found) return;
    if (j.is_object() || j.is_array()) {
      for (auto& v : j) walk(v);
      return;
    }
    if (!j.is_string()) return;
    std::string p = strip(j.get_ref<const std::string&>());
    if (p.size() > 300 || !safePath(p) || !seen.insert(p).second) return;
    for (const char* e : {".png", ".json", ""})
      if (LateFiles::pending(root() / (p + e))) {
        found = root() / (p + e);
        return;
      }
    if (locate(p, {".json"}))
      if (auto t = loadTemplate(p)) walk(t->data);
  };
  walk(*scene);
  return found;
}

namespace {
// A screen that asks for a late file before it came was packed wrong: said plainly, and the page shows
// that the game is loading.
void missing(const std::string& what, const std::string& path, std::initializer_list<const char*> exts) {
  if (Resources::comesLater(path, exts) && leaveLateOut()) {
    Log::info("Resources: " + what + " '" + path + "' is left out until it arrives, under the scene above");
  } else if (Resources::comesLater(path, exts)) {
    Log::warning("Resource asked for before it arrived: " + what + " '" + path + "'");
    LateFiles::need(Resources::root() / path);
  } else {
    Log::warning("Resource not found: " + what + " '" + path + "'");
  }
}
}  // namespace

std::shared_ptr<const Prefab> Resources::loadTemplate(const std::string& path) {
  auto& c = cache();
  if (auto it = c.prefabs.find(path); it != c.prefabs.end()) return it->second;
  auto f = locate(path, {".json"});
  std::string text;
  if (!f || !readFile(*f, text)) {
    missing("template", path, {".json"});
    return nullptr;
  }
  std::string err;
  auto j = parseJson(text, &err);
  if (!j || !j->is_object()) {
    Log::error("Template '" + path + "' is not a JSON object: " + err);
    return nullptr;
  }
  auto p = std::make_shared<Prefab>();
  p->path = path;
  p->data = std::move(*j);
  c.prefabs[path] = p;
  return p;
}

namespace {
// A list of n finite numbers, each at least min, or nothing.
std::optional<std::vector<float>> finiteList(const Json& j, size_t n, float min) {
  if (!j.is_array() || j.size() != n) return std::nullopt;
  std::vector<float> out;
  for (auto& e : j) {
    auto f = finiteFloat(e);
    if (!f || *f < min) return std::nullopt;
    out.push_back(*f);
  }
  return out;
}
}  // namespace

// Each value stands alone: a mistyped one reads as its default, with a line naming it, and the rest
// still apply; a file that is not an object at all is the same as every value mistyped.
void readSpriteSettings(const std::string& text, const std::string& where, Sprite& s) {
  std::string err;
  auto j = parseJson(text, &err);
  if (!j || !j->is_object()) {
    Log::warning("Sprite settings '" + where + "' are not a JSON object; defaults used" +
                 (err.empty() ? "" : ": " + err));
    return;
  }
  auto bad = [&](const char* key, const char* want) {
    Log::warning("Sprite settings '" + where + "': \"" + key + "\" must be " + want + "; default used");
  };
  if (auto it = j->find("ppu"); it != j->end()) {
    auto f = finiteFloat(*it);
    if (f && *f > 0)
      s.pixelsPerUnit = *f;
    else
      bad("ppu", "a number above 0");
  }
  if (auto it = j->find("pivot"); it != j->end()) {
    if (auto v = finiteList(*it, 2, -std::numeric_limits<float>::max()))
      s.pivot = {(*v)[0], (*v)[1]};
    else
      bad("pivot", "two numbers");
  }
  if (auto it = j->find("border"); it != j->end()) {
    if (auto v = finiteList(*it, 4, 0))
      std::copy(v->begin(), v->end(), s.border);
    else
      bad("border", "four numbers of at least 0");
  }
}

bool readPngSize(const std::filesystem::path& file, int& w, int& h) {
  std::ifstream in(file, std::ios::binary);
  unsigned char b[24];
  if (!in.read(reinterpret_cast<char*>(b), 24)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (std::memcmp(b, sig, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
  w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
  h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
  return w > 0 && h > 0;
}

std::shared_ptr<const Sprite> Resources::loadSprite(const std::string& path) {
  auto& c = cache();
  if (auto it = c.sprites.find(path); it != c.sprites.end()) return it->second;
  auto f = locate(path, {".png"});
  auto s = std::make_shared<Sprite>();
  if (!f || !readPngSize(*f, s->pixelWidth, s->pixelHeight)) {
    missing("sprite", path, {".png"});
    return nullptr;
  }
  s->path = path;
  s->file = *f;
  // Optional import settings beside the image: pixels per unit, pivot and nine-slice border.
  auto meta = *f;
  meta.replace_extension(".sprite.json");
  std::string text;
  if (readFile(meta, text)) readSpriteSettings(text, meta.string(), *s);
  c.sprites[path] = s;
  return s;
}

void Resources::addSprite(const std::string& path, std::shared_ptr<const Sprite> s) {
  cache().sprites[path] = std::move(s);
}

void Resources::addTemplate(const std::string& path, std::shared_ptr<const Prefab> p) {
  cache().prefabs[path] = std::move(p);
}

void Resources::addText(const std::string& path, std::string text) {
  auto t = std::make_shared<TextAsset>();
  t->path = path;
  t->text = std::move(text);
  cache().texts[path] = t;
}

std::shared_ptr<const TextAsset> Resources::loadText(const std::string& path) {
  auto& c = cache();
  if (auto it = c.texts.find(path); it != c.texts.end()) return it->second;
  auto f = locate(path, {".txt"});
  auto t = std::make_shared<TextAsset>();
  if (!f || !readFile(*f, t->text)) {
    missing("text", path, {".txt"});
    return nullptr;
  }
  t->path = path;
  c.texts[path] = t;
  return t;
}

std::shared_ptr<const AudioClip> Resources::loadAudio(const std::string& path) {
  auto& c = cache();
  if (auto it = c.audio.find(path); it != c.audio.end()) return it->second;
  auto f = locate(path, {".ogg", ".wav"});
  if (!f) {
    // Sound may come later (the browser's music): its player waits for it, so that is no fault.
    if (comesLater(path, {".ogg", ".wav"}))
      Log::info("Audio clip '" + path + "' arrives later");
    else
      Log::warning("Resource not found: audio clip '" + path + "'");
    return nullptr;
  }
  auto a = std::make_shared<AudioClip>();
  a->path = path;
  a->file = *f;
  if (f->extension() == ".wav") a->length = wavLength(*f);
  c.audio[path] = a;
  return a;
}

std::optional<Json> Resources::loadSceneData(const std::string& nameOrPath, bool quiet) {
  auto f = locate(sceneFileName(nameOrPath), {".json"});
  std::string text;
  if (!f || !readFile(*f, text)) {
    if (!quiet) Log::warning("Resource not found: scene '" + nameOrPath + "'");
    return std::nullopt;
  }
  std::string err;
  auto j = parseJson(text, &err);
  if (!j) Log::error("Scene '" + nameOrPath + "' is not valid JSON: " + err);
  return j;
}

bool Resources::sceneExists(const std::string& nameOrPath) {
  return locate(sceneFileName(nameOrPath), {".json"}).has_value();
}

}  // namespace gx
