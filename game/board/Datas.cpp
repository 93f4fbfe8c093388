// Loading one difficulty's level text and splitting it into level lines, once per text.
#include "game/board/Datas.h"

#include "engine/core/Log.h"
#include "game/progress/GameData.h"

namespace gravenix {

namespace {
struct Split {
  // Held, so a replaced text is never mistaken for a new one at the same address.
  std::shared_ptr<const gx::TextAsset> text;
  std::shared_ptr<const std::vector<std::string>> lines;
};

std::map<std::string, Split>& splitTexts() {
  static std::map<std::string, Split> texts;
  return texts;
}

std::size_t splitCount = 0;

std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  for (;;) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) {
      lines.push_back(text.substr(pos));
      return lines;
    }
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
}
}  // namespace

const std::vector<std::string>& Datas::getData(const std::string& dataName) {
  static const std::vector<std::string> none;
  data.clear();
  std::string path = dataName + "/" + std::to_string(GameData::difficulty);
  datas = gx::Resources::loadText(path);
  if (!datas) {
    gx::Log::error("Level text '" + path + "' is missing; no level can be built");
    lines_.reset();
    return none;
  }
  Split& known = splitTexts()[path];
  if (known.text != datas) {
    ++splitCount;
    known = {datas, std::make_shared<const std::vector<std::string>>(split(datas->text))};
  }
  lines_ = known.lines;
  return *lines_;
}

std::size_t Datas::splits() { return splitCount; }

}  // namespace gravenix
