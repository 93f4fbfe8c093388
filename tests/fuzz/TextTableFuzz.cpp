// Fuzz harness: the game's key=text table read from arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "game/text/Localization.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gx::Log::setEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto table = gravenix::Localization::parse(text, "fuzz");
  for (auto& [key, value] : table)
    if (key.size() + value.size() > text.size() + 1) __builtin_trap();  // a table never outgrows its text
  gx::Log::take();
  return 0;
}
