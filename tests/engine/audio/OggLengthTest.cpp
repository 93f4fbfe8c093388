// Clip lengths read from Ogg pages, so silent runs know how long compressed clips last.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

using namespace gx;

namespace {

// Builds tiny Ogg streams as strings, writes each to a temporary file and compares what
// AudioDevice::oggLength returns with the expected seconds. The helpers stack: le32 feeds the two
// codec heads, and page wraps a head or a dummy payload behind a granule position. A packet must
// stay under 255 bytes, because its size goes into a single lacing byte. The checksum is left
// zero, so these cases suit only a reader that does not verify it.
std::string page(uint64_t granule, const std::string& packet) {
  std::string p = "OggS";
  p += '\0';  // version
  p += '\0';  // header type
  for (int i = 0; i < 8; ++i) p += static_cast<char>((granule >> (8 * i)) & 0xff);
  p += std::string(12, '\0');  // serial, sequence, checksum
  p += '\x01';
  p += static_cast<char>(packet.size());
  return p + packet;
}

std::string le32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
  return s;
}

// The rate lands at byte 12 of the packet: 7 for the signature, 4 for the zero word, 1 for the
// channel count.
std::string vorbisHead(uint32_t rate) {
  return std::string("\x01vorbis", 7) + le32(0) + '\x02' + le32(rate) + std::string(10, '\0');
}

std::string opusHead(uint16_t preSkip) {
  return std::string("OpusHead") + '\x01' + '\x02' + static_cast<char>(preSkip & 0xff) +
         static_cast<char>(preSkip >> 8) + le32(48000) + std::string(3, '\0');
}

struct OggCase {
  const char* what;
  std::string bytes;
  float seconds;
};

TEST(OggLengthTest, ReadsTheLastGranuleOverTheStreamRate) {
  // Vorbis divides by its own rate: 88200 / 44100 = 2 s. Opus counts at 48 kHz after the pre-skip:
  // (48312 - 312) / 48000 = 1 s. An all-ones granule carries no position, so 4000 / 8000 = 0.5 s
  // comes from the page before.
  const std::vector<OggCase> cases = {
      {"vorbis", page(0, vorbisHead(44100)) + page(44100, "x") + page(88200, "y"), 2.f},
      {"opus minus pre-skip", page(0, opusHead(312)) + page(48312, "z"), 1.f},
      {"final page with no packet end", page(0, vorbisHead(8000)) + page(4000, "a") + page(~uint64_t{0}, "b"), 0.5f},
      {"not ogg", "RIFF....WAVEfmt ", 0.f},
      {"unknown codec", page(0, std::string("\x01theora", 7) + std::string(20, '\0')) + page(1000, "q"), 0.f},
      {"truncated header", std::string("OggS\0\0", 6), 0.f},
      {"empty", "", 0.f},
  };
  auto f = std::filesystem::temp_directory_path() / ("gx-ogg-" + std::to_string(::getpid()) + ".ogg");
  for (const OggCase& c : cases) {
    // The unnamed stream closes at the end of this statement, so the bytes are on file before
    // oggLength opens it; each open also truncates the previous case.
    std::ofstream(f, std::ios::binary).write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
    EXPECT_FLOAT_EQ(AudioDevice::oggLength(f.string()), c.seconds) << c.what;
  }
  std::filesystem::remove(f);
  EXPECT_FLOAT_EQ(AudioDevice::oggLength("/nonexistent/clip.ogg"), 0.f);
}

}  // namespace
