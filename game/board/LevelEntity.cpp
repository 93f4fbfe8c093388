// Reading the level to build through the board's check, and the pieces and geometry derived from it.
#include "game/board/LevelEntity.h"

#include <string>

#include "game/board/Datas.h"
#include "game/progress/DailyPuzzle.h"
#include "game/progress/GameData.h"

namespace gravenix {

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

LevelEntity buildPuzzle(const puzzle::Level& level) {
  GameData& gd = GameData::getInstance();
  gd.blockSizex = level.width;
  gd.blockSizey = level.height;
  // The check puts the exit on a cell: an exit between cells is refused by the parser.
  gd.exitPos = gx::Vec3(static_cast<float>(level.exitX), static_cast<float>(level.exitY), 0);
  return entityOf(level);
}

LevelCheck readLevel(int levelNo) {
  const GameData& gd = GameData::getInstance();
  if (gd.isTesting) {
    if (gd.testData.is_null()) return {std::nullopt, "the editor has handed over no level"};
    return Board::checkNode(gd.testData);
  }
  if (auto day = DailyPuzzle::playing()) {
    gx::Json line = DailyPuzzle::levelFor(*day);
    if (line.is_null()) return {std::nullopt, "the daily set has no level for that date"};
    return Board::checkNode(line);
  }
  Datas source;
  const std::vector<std::string>& lines = source.getData("gravenix");
  if (!source.datas) return {std::nullopt, "its level text is missing"};
  if (levelNo < 0 || static_cast<size_t>(levelNo) >= lines.size())
    return {std::nullopt, "the level text has no line " + std::to_string(levelNo) + ", so the level does not exist"};
  return Board::check(lines[static_cast<size_t>(levelNo)]);
}

}  // namespace gravenix
