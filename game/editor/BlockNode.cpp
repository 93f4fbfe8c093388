// A written block keeps the key order of the level line format: position first, then size.
#include "game/editor/BlockNode.h"

namespace gravenix {

gx::Json BlockNode::SaveToJSON() const {
  gx::Json j = gx::Json::object();
  j["x"] = x;
  j["y"] = y;
  j["w"] = w;
  j["h"] = h;
  return j;
}

}  // namespace gravenix
