// The system clipboard for text, with an in-memory stand-in when there is no window.
#pragma once

#include <string>

namespace gx {

// Main thread only.
class Clipboard {
 public:
  // Puts text on the clipboard: SDL's when a window is up, else only in memory. The memory copy is
  // always kept, so tests and headless runs can read back what was copied. False when SDL refused.
  static bool setText(const std::string& text);
  // The text last copied from this process (not what another program put there).
  static const std::string& lastCopied();
  static void reset();
};

}  // namespace gx
