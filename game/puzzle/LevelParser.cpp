// Reads one resource line into a Level, forgiving about number types and absent keys.
#include "game/puzzle/LevelParser.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace gravenix::puzzle {

namespace {

using Json = nlohmann::ordered_json;

// Hand-edited levels sometimes carry 2.0 or 2.7; both mean cell 2, so truncate toward zero.
int readInt(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return 0;
  if (it->is_number_integer()) {
    if (it->is_number_unsigned()) {
      auto v = it->get<std::uint64_t>();
      return v > std::uint64_t(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(v);
    }
    auto v = it->get<std::int64_t>();
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(v);
  }
  if (it->is_number_float()) {
    double v = std::trunc(it->get<double>());
    // Out-of-range values are clamped so a corrupt line fails validation instead of wrapping.
    if (!(v < double(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
    if (!(v > double(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
    return int(v);
  }
  throw std::invalid_argument(std::string("\"") + key + "\" must be a number");
}

// Blocks truncate, but an exit between cells is one no key block can reach: truncated, it would become
// an exit the key can reach, so such a line is refused rather than read as some other level.
int readCell(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it != object.end() && it->is_number_float()) {
    double v = it->get<double>();
    if (v != std::trunc(v))
      throw std::invalid_argument(std::string("exit ") + key + " " + it->dump() + " lies between cells");
  }
  return readInt(object, key);
}

std::atomic<std::size_t> parseCount{0};

const Json& objectOrEmpty(const Json& object, const char* key) {
  static const Json empty = Json::object();
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return empty;
  if (!it->is_object()) throw std::invalid_argument(std::string("\"") + key + "\" must be an object");
  return *it;
}

}  // namespace

Level LevelParser::parse(std::string_view line) {
  ++parseCount;
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

  Json root = Json::parse(line.begin(), line.end(), nullptr, false);
  if (root.is_discarded()) throw std::invalid_argument("level line is not valid JSON");
  return read(root);
}

Level LevelParser::read(const Json& root) {
  if (!root.is_object()) throw std::invalid_argument("level line must be a JSON object");

  Level level;
  level.width = readInt(root, "w");
  level.height = readInt(root, "h");
  const Json& exit = objectOrEmpty(root, "e");
  level.exitX = readCell(exit, "x");
  level.exitY = readCell(exit, "y");

  auto blocks = root.find("b");
  if (blocks != root.end() && !blocks->is_null()) {
    if (!blocks->is_array()) throw std::invalid_argument("\"b\" must be an array");
    for (const Json& b : *blocks) {
      if (!b.is_object()) throw std::invalid_argument("each block must be an object");
      level.blocks.push_back({readInt(b, "x"), readInt(b, "y"), readInt(b, "w"), readInt(b, "h")});
    }
  }
  return level;
}

std::size_t LevelParser::parses() { return parseCount.load(); }

}  // namespace gravenix::puzzle
