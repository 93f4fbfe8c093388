// Pictures that come from outside: only PNG and JPEG, their size read from the header and refused before decoding.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/web/WebResult.h"

namespace gx {

class ImageDecoder {
 public:
  enum class Format { Png, Jpeg };
  struct Header {
    Format format;
    uint32_t width = 0, height = 0;
  };
  // Past this many pixels a picture is refused whatever its sides, so no limit can be set high enough to
  // let a few bytes of header ask for gigabytes.
  static constexpr uint64_t kMaxPixels = 16ull * 1024 * 1024;

  // The format by its first bytes and the two sides as the header declares them; nothing for any other
  // format (GIF, BMP, SVG, PPM, ... are never handed to a decoder) or a header that is cut short or
  // malformed.
  static std::optional<Header> readHeader(std::string_view bytes);
  // Decodes into out.pixels/width/height (RGBA) when the header's sides are each at most maxSide and
  // their product at most kMaxPixels; otherwise, or when decoding fails, sets out.error to a line fit
  // for the log, leaves the pixels empty and returns false.
  static bool decode(std::string_view bytes, uint32_t maxSide, WebResult& out);
};

}  // namespace gx
