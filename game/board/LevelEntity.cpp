// Reading level lines with the puzzle library's parser: numbers truncated, missing keys as zero.
#include "game/board/LevelEntity.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/NumberRange.h"
#include "game/board/Datas.h"
#include "game/progress/GameData.h"
#include "game/puzzle/LevelParser.h"

namespace gravenix {

namespace {
const gx::Json* member(const gx::Json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

// The exit stays a real number: an exit between cells is kept as such, not rounded onto one. It becomes
// a position on screen, so a number no float holds is as mistyped as a string.
float exitOf(const gx::Json& level, const char* key) {
  const gx::Json* e = member(level, "e");
  const gx::Json* v = e ? member(*e, key) : nullptr;
  if (!v) return 0.f;
  if (auto f = gx::finiteFloat(*v)) return *f;
  gx::Log::warning(std::string("Level line: \"") + key + "\" is not a finite number; read as 0");
  return 0.f;
}
}  // namespace

LevelEntity entityOf(const puzzle::Level& level) {
  LevelEntity entity;
  for (const puzzle::Block& b : level.blocks) {
    Piece p;
    p._x = b.x;
    p._y = b.y;
    p._w = b.w;
    p._h = b.h;
    entity.pieces.push_back(p);
  }
  return entity;
}

LevelEntity buildPuzzle(gx::Json& levelData) {
  LevelEntity level;
  GameData& gd = GameData::getInstance();
  if (gd.isTesting) levelData = gd.testData;
  if (!levelData.is_object()) {
    gx::Log::error("Level data is not a JSON object; no level is built");
    return level;
  }
  puzzle::Level parsed;
  try {
    parsed = puzzle::LevelParser::parse(levelData.dump());
  } catch (const std::invalid_argument& e) {
    gx::Log::error(std::string("Level line: ") + e.what() + "; no level is built");
    return level;
  }
  gd.blockSizex = parsed.width;
  gd.blockSizey = parsed.height;
  gd.exitPos = gx::Vec3(exitOf(levelData, "x"), exitOf(levelData, "y"), 0);
  return entityOf(parsed);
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
