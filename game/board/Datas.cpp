// Loading one difficulty's level text and splitting it into level lines.
#include "game/board/Datas.h"

#include "engine/core/Log.h"
#include "game/progress/GameData.h"

namespace gravenix {

// The position of a line is its level number: loadCurrentLevel() indexes the result with cLevel,
// so an empty line must keep its place. The asset stays in datas, whose null value tells the
// caller the resource is missing.
std::vector<std::string> Datas::getData(const std::string& dataName) {
  data.clear();
  std::string path = dataName + "/" + std::to_string(GameData::difficulty);
  datas = gx::Resources::loadText(path);
  std::vector<std::string> lines;
  if (!datas) {
    gx::Log::error("Level text '" + path + "' is missing; no level can be built");
    return lines;
  }
  const std::string& text = datas->text;
  size_t pos = 0;
  for (;;) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) {
      // Text ending in a line feed therefore yields one last empty line.
      lines.push_back(text.substr(pos));
      break;
    }
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return lines;
}

}  // namespace gravenix
