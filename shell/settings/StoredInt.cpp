// A stored number read with the range its reader accepts: a value outside it is logged and read as the default.
#include "shell/settings/StoredInt.h"

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

namespace gravenix {

int StoredInt::read(const std::string& key, int defaultValue, int lo, int hi) {
  const int v = gx::PlayerPrefs::GetInt(key, defaultValue);
  if (v >= lo && v <= hi) return v;
  gx::Log::warning("Stored " + key + " = " + std::to_string(v) + " is outside " + std::to_string(lo) + " to " +
                   std::to_string(hi) + "; read as " + std::to_string(defaultValue));
  return defaultValue;
}

}  // namespace gravenix
