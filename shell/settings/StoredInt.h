// A stored number read with the range its reader accepts: a value outside it is logged and read as the default.
#pragma once

#include <string>

namespace gravenix {

class StoredInt {
 public:
  // The stored int under key, defaultValue when absent; a stored value below lo or above hi (a damaged or
  // edited store, an older build's meaning) is logged and read as defaultValue too. The store is left as
  // it is: the next write of the key replaces the value.
  static int read(const std::string& key, int defaultValue, int lo, int hi);
};

}  // namespace gravenix
