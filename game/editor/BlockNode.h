// One block of a level being written by the editor.
#pragma once

#include "engine/core/Json.h"

namespace gravenix {

class BlockNode {
 public:
  int w = 0;
  int h = 0;
  int x = 0;
  int y = 0;

  gx::Json SaveToJSON() const;
};

}  // namespace gravenix
