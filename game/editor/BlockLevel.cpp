// The level node in the key order readers and diffs of the level texts expect.
#include "game/editor/BlockLevel.h"

namespace gravenix {

gx::Json BlockLevel::SaveToJSON() const {
  gx::Json j = gx::Json::object();
  j["b"] = b;
  j["e"] = e;
  j["w"] = w;
  j["h"] = h;
  return j;
}

std::string BlockLevel::SaveToLine() const { return gx::writeCompact(SaveToJSON()); }

}  // namespace gravenix
