// A whole level being written by the editor, as a JSON node and as a level line.
#pragma once

#include <string>

#include "engine/core/Json.h"

namespace gravenix {

class BlockLevel {
 public:
  gx::Json b = gx::Json::array();
  gx::Json e = gx::Json::object();
  int w = 0;
  int h = 0;

  gx::Json SaveToJSON() const;
  // The level line: the node in compact form, the way level text resources hold it.
  std::string SaveToLine() const;
};

}  // namespace gravenix
