// The exit as the level line format writes it.
#include "game/editor/ExitArea.h"

namespace gravenix {

gx::Json ExitArea::SaveToJSON() const {
  gx::Json j = gx::Json::object();
  j["x"] = x;
  j["y"] = y;
  return j;
}

}  // namespace gravenix
