// The exit cell of a level being written by the editor.
#pragma once

#include "engine/core/Json.h"

namespace gravenix {

class ExitArea {
 public:
  int x = 0;
  int y = 0;

  gx::Json SaveToJSON() const;
};

}  // namespace gravenix
