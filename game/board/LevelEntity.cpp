// Reading level lines: whole numbers truncated toward zero, missing keys as zero, no validation.
#include "game/board/LevelEntity.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/NumberRange.h"
#include "game/board/Datas.h"
#include "game/progress/GameData.h"

namespace gravenix {

namespace {
const gx::Json* member(const gx::Json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

int intOf(const gx::Json& obj, const char* key) {
  const gx::Json* v = member(obj, key);
  if (!v) return 0;
  if (v->is_number_integer()) {
    if (v->is_number_unsigned()) {
      auto u = v->get<unsigned long long>();
      return u > static_cast<unsigned long long>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                                  : static_cast<int>(u);
    }
    auto n = v->get<long long>();
    if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (n < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(n);
  }
  if (v->is_number_float()) {
    double d = std::trunc(v->get<double>());
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
  }
  gx::Log::warning(std::string("Level line: \"") + key + "\" is not a number; read as 0");
  return 0;
}

float floatOf(const gx::Json& obj, const char* key) {
  const gx::Json* v = member(obj, key);
  if (!v) return 0;
  // The exit becomes a position on screen, so a number no float holds is as mistyped as a string.
  if (auto f = gx::finiteFloat(*v)) return *f;
  gx::Log::warning(std::string("Level line: \"") + key + "\" is not a finite number; read as 0");
  return 0;
}
}  // namespace

LevelEntity buildPuzzle(gx::Json& levelData) {
  LevelEntity level;
  GameData& gd = GameData::getInstance();
  if (gd.isTesting) levelData = gd.testData;
  if (!levelData.is_object()) {
    gx::Log::error("Level data is not a JSON object; no level is built");
    return level;
  }
  gd.blockSizex = intOf(levelData, "w");
  gd.blockSizey = intOf(levelData, "h");
  static const gx::Json noExit = gx::Json::object();
  const gx::Json* e = member(levelData, "e");
  const gx::Json& exit = e ? *e : noExit;
  gd.exitPos = gx::Vec3(floatOf(exit, "x"), floatOf(exit, "y"), 0);
  const gx::Json* b = member(levelData, "b");
  if (!b || !b->is_array()) return level;
  for (const auto& block : *b) {
    if (!block.is_object()) {
      gx::Log::warning("Level line: a block that is not an object is skipped");
      continue;
    }
    Piece p;
    p._x = intOf(block, "x");
    p._y = intOf(block, "y");
    p._w = intOf(block, "w");
    p._h = intOf(block, "h");
    level.pieces.push_back(p);
  }
  return level;
}

gx::Json loadCurrentLevel() {
  const GameData& gd = GameData::getInstance();
  Datas source;
  auto lines = source.getData("gravenix");
  if (!source.datas) return nullptr;
  if (gd.cLevel < 0 || static_cast<size_t>(gd.cLevel) >= lines.size()) {
    gx::Log::error("Level " + std::to_string(gd.cLevel) + " of difficulty " + std::to_string(GameData::difficulty) +
                   " does not exist; no level is built");
    return nullptr;
  }
  std::string err;
  auto j = gx::parseJson(lines[static_cast<size_t>(gd.cLevel)], &err);
  if (!j || !j->is_object()) {
    gx::Log::error("Level " + std::to_string(gd.cLevel) + " of difficulty " + std::to_string(GameData::difficulty) +
                   " is not a JSON object" + (err.empty() ? "" : ": " + err));
    return nullptr;
  }
  return std::move(*j);
}

}  // namespace gravenix
