// Writes short silent WAV files so sound tests have clips of a known length without shipping any.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace gx::testing {

// 8 kHz mono 8-bit, so the byte count is the sample count.
inline void writeWav(const std::filesystem::path& f, float seconds) {
  auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t n = static_cast<uint32_t>(seconds * 8000);
  std::ofstream o(f, std::ios::binary);
  o.write("RIFF", 4);
  u32(o, 36 + n);
  o.write("WAVEfmt ", 8);
  u32(o, 16);
  u16(o, 1);
  u16(o, 1);
  u32(o, 8000);
  u32(o, 8000);
  u16(o, 1);
  u16(o, 8);
  o.write("data", 4);
  u32(o, n);
  std::string silence(n, '\x80');
  o.write(silence.data(), static_cast<std::streamsize>(n));
}

}  // namespace gx::testing
