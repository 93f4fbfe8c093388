// Draws a graphic's shape once more behind it, offset and in one colour: a drop shadow for texts and icons.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace gx {

class Shadow : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  // In the graphic's own units (canvas units for UI).
  Vec2 effectDistance{1, -1};

  // Where the copies go, drawn in this order before the graphic itself.
  virtual std::vector<Vec2> offsets() const { return {effectDistance}; }
};

}  // namespace gx
