// The outcome of a web request as handed to its caller's callback.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gx {

struct WebResult {
  bool ok = false;    // transfer finished and the status was 2xx (and, for images, it decoded)
  long status = 0;    // HTTP status; 0 when no reply came
  std::string url;    // as requested
  std::string body;   // text, or the raw bytes of an image; kept for non-2xx replies too
  std::string error;  // empty when ok; otherwise a line fit for the log ("HTTP 404", curl's message)
  // Image requests: RGBA, 4 bytes a pixel, rows from the top, no padding.
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

}  // namespace gx
