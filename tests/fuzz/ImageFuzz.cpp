// Fuzz harness: a downloaded picture (a promotion icon) goes through the checks and the decoder the icons use.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/web/ImageDecoder.h"
#include "engine/web/WebResult.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The icons' own limit, so what passes is what a menu slot would be given.
  constexpr std::uint32_t kIconSide = 512;
  gx::WebResult out;
  const bool ok = gx::ImageDecoder::decode(bytes, kIconSide, out);
  if (ok != out.error.empty()) __builtin_trap();
  if (ok && (out.width <= 0 || out.height <= 0 || out.width > static_cast<int>(kIconSide) ||
             out.height > static_cast<int>(kIconSide) ||
             out.pixels.size() != static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4))
    __builtin_trap();
  if (!ok && !out.pixels.empty()) __builtin_trap();
  return 0;
}
