// The angle of a direction from its cosine, signed by which way it points vertically.
#include "shell/widgets/Funstion.h"

#include <algorithm>
#include <cmath>

namespace gravenix {

float Funstion::AngleBetweenVector2(gx::Vec2 vec1, gx::Vec2 vec2) {
  gx::Vec2 d = vec2 - vec1;
  double len = std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y);
  if (len < 1e-15) return 0;
  float angle = static_cast<float>(std::acos(std::clamp(d.x / len, -1.0, 1.0))) * 57.29578f;
  return vec2.y < vec1.y ? -angle : angle;
}

}  // namespace gravenix
