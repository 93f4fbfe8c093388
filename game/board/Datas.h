// The level source: one difficulty's level text, split into its lines.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"

namespace gravenix {

class Datas {
 public:
  std::shared_ptr<const gx::TextAsset> datas;
  std::map<std::string, std::map<std::string, std::string>> data;

  // The text at dataName + "/" + difficulty split at every line feed, empty pieces kept; nothing
  // when the resource is missing. A text is split once: while the resources hand back the same text,
  // every source shares its lines. They stay valid as long as this source does.
  const std::vector<std::string>& getData(const std::string& dataName);

  // How many texts have been split in this process: a build that should split nothing can be held to it.
  static std::size_t splits();

 private:
  std::shared_ptr<const std::vector<std::string>> lines_;
};

}  // namespace gravenix
