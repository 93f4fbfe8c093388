// Resources by path under the asset folder: templates, sprites, text and audio clips.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace gx {

// An image region drawn by renderers. The pixels are loaded by the drawing layer on first use.
struct Sprite {
  std::string path;
  std::filesystem::path file;  // empty for sprites made in code
  int pixelWidth = 0, pixelHeight = 0;
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};
  // Nine-slice borders in pixels: left, bottom, right, top.
  float border[4] = {0, 0, 0, 0};
  mutable std::shared_ptr<void> texture;  // owned by the drawing layer
  // Pixels made in code or downloaded: RGBA, 4 bytes a pixel, rows from the top; used when there is no file.
  std::shared_ptr<const std::vector<unsigned char>> pixels;
  Vec2 size() const { return {pixelWidth / pixelsPerUnit, pixelHeight / pixelsPerUnit}; }
  // Bounds in the sprite's own units, around its pivot.
  Bounds localBounds() const {
    Vec2 s = size();
    Vec3 mn{-pivot.x * s.x, -pivot.y * s.y, 0};
    return {mn, mn + Vec3{s.x, s.y, 0}};
  }
};

struct TextAsset {
  std::string path;
  std::string text;
};

struct AudioClip {
  std::string path;
  std::filesystem::path file;
  float length = 0;                     // seconds; 0 when unknown
  mutable std::shared_ptr<void> chunk;  // owned by the sound layer
};

// A parsed object template ("gravenix/sprite/blocks1"): the data of one object tree.
struct Prefab {
  std::string path;
  Json data;
};

class Resources {
 public:
  static void setRoot(std::filesystem::path root);
  static const std::filesystem::path& root();

  // Each returns null, with one log line, when the resource does not exist.
  static std::shared_ptr<const Prefab> loadTemplate(const std::string& path);
  static std::shared_ptr<const Sprite> loadSprite(const std::string& path);
  static std::shared_ptr<const TextAsset> loadText(const std::string& path);
  static std::shared_ptr<const AudioClip> loadAudio(const std::string& path);
  // The JSON of a scene, found by scene name or by a path whose last part is the name.
  static std::optional<Json> loadSceneData(const std::string& nameOrPath, bool quiet = false);
  static bool sceneExists(const std::string& nameOrPath);
  // Whether the resource is not there yet but arrives later (engine/core/LateFiles.h).
  static bool comesLater(const std::string& path, std::initializer_list<const char*> exts);
  static bool sceneComesLater(const std::string& nameOrPath);
  // The first file still on its way that a scene's data names, itself or through the templates it names
  // at any depth; nothing when it names none. The late files arrive together, so one stands for all.
  static std::optional<std::filesystem::path> lateFileNamedBy(const std::string& sceneNameOrPath);
  // While on, a picture asked for before it arrived is left out with an info line instead of a warning and
  // the page's loading bar: a scene built under another is covered by it, and a load of it on its own
  // waits for its pictures (Engine). Returns the setting it replaces.
  static bool setLeaveLateOut(bool on);

  // Registers a resource made in code under a path (generated sprites, sounds in tests).
  static void addSprite(const std::string& path, std::shared_ptr<const Sprite> s);
  static void addText(const std::string& path, std::string text);
  static void addTemplate(const std::string& path, std::shared_ptr<const Prefab> p);
  static void clearCache();

 private:
  static std::optional<std::filesystem::path> locate(const std::string& path, std::initializer_list<const char*> exts);
};

// Applies a sprite's import settings (ppu, pivot, border) from text; a mistyped value keeps its default.
void readSpriteSettings(const std::string& text, const std::string& where, Sprite& s);

// Reads the width and height from a PNG file's header; false when it is not a PNG.
bool readPngSize(const std::filesystem::path& file, int& w, int& h);

}  // namespace gx
