// The level source: one difficulty's level text, split into its lines.
#pragma once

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
  // when the resource is missing.
  std::vector<std::string> getData(const std::string& dataName);
};

}  // namespace gravenix
