// Writes a Level as the one-line compact JSON the resources hold.
#include "game/puzzle/LevelWriter.h"

#include <nlohmann/json.hpp>

namespace gravenix::puzzle {

std::string LevelWriter::write(const Level& level) {
  // Key order is part of the format: resources are diffed and deduplicated as text.
  nlohmann::ordered_json blocks = nlohmann::ordered_json::array();
  for (const Block& b : level.blocks) {
    nlohmann::ordered_json o;
    o["x"] = b.x;
    o["y"] = b.y;
    o["w"] = b.w;
    o["h"] = b.h;
    blocks.push_back(std::move(o));
  }
  nlohmann::ordered_json root;
  root["b"] = std::move(blocks);
  root["e"]["x"] = level.exitX;
  root["e"]["y"] = level.exitY;
  root["w"] = level.width;
  root["h"] = level.height;
  return root.dump();
}

}  // namespace gravenix::puzzle
