// A shadow in four directions, so light text stays readable on any background.
#pragma once

#include "engine/ui/Shadow.h"

namespace gx {

class Outline : public Shadow {
 public:
  std::vector<Vec2> offsets() const override {
    Vec2 d = effectDistance;
    return {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
  }
};

}  // namespace gx
