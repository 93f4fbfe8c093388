// Outside pictures: only PNG and JPEG by their first bytes, sides read from the header and refused before decoding.
#include "engine/web/ImageDecoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using gx::ImageDecoder;
using gx::WebResult;
namespace fs = std::filesystem;

namespace {
const fs::path kFuzzDir = fs::path(__FILE__).parent_path() / "../../fuzz";

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A 2x2 RGBA PNG.
const std::string kPng = [] {
  const unsigned char b[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
      0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x13, 0x49,
      0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x0c, 0x81, 0x34, 0x08, 0x34, 0x00, 0x00, 0x49,
      0x49, 0x09, 0x78, 0x28, 0xa0, 0xdb, 0x77, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  return std::string(reinterpret_cast<const char*>(b), sizeof b);
}();

// A JPEG made of the given segments after SOI; each segment is a marker byte and its body.
std::string jpeg(std::initializer_list<std::pair<unsigned char, std::string>> segments) {
  std::string out = "\xFF\xD8";
  for (auto& [marker, body] : segments) {
    out += '\xFF';
    out += static_cast<char>(marker);
    const size_t n = body.size() + 2;
    out += static_cast<char>(n >> 8);
    out += static_cast<char>(n & 0xFF);
    out += body;
  }
  return out;
}
// A baseline frame header body: precision 8, height, width, one component.
std::string frame(unsigned h, unsigned w) {
  return std::string{8, static_cast<char>(h >> 8), static_cast<char>(h & 0xFF), static_cast<char>(w >> 8),
                     static_cast<char>(w & 0xFF), 1, 1, 0x11, 0};
}
}  // namespace

TEST(ImageDecoderTest, HeadersAreReadOnlyFromPngAndJpeg) {
  struct Case {
    const char* name;
    std::string bytes;
    bool recognised;
    uint32_t width = 0, height = 0;
  };
  const std::string app0 = std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14);
  std::string fill = jpeg({{0xE0, app0}});
  fill += "\xFF\xFF\xFF";  // fill bytes before a marker are allowed
  fill += jpeg({{0xC2, frame(40, 30)}}).substr(3);
  const std::vector<Case> cases = {
      {"the 2x2 PNG", kPng, true, 2, 2},
      {"a PNG cut inside IHDR", kPng.substr(0, 20), false},
      {"a PNG whose first chunk is not IHDR", [] { std::string s = kPng; s[12] = 'X'; return s; }(), false},
      {"PNG sides of 0xFFFFFFFF", readFile(kFuzzDir / "regressions/Image/huge-sides.png"), true, 0xFFFFFFFFu, 0xFFFFFFFFu},
      {"a JPEG after an APP0 segment", jpeg({{0xE0, app0}, {0xC0, frame(3, 4)}}), true, 4, 3},
      {"a progressive JPEG behind fill bytes", fill, true, 30, 40},
      {"the largest JPEG sides", jpeg({{0xC1, frame(65535, 65535)}}), true, 65535, 65535},
      {"a JPEG whose scan comes before any frame", jpeg({{0xDA, "x"}, {0xC0, frame(3, 4)}}), false},
      {"a JPEG segment longer than the file", jpeg({{0xE1, "abc"}}).substr(0, 8) + "\xFF\xC0", false},
      {"a JPEG segment shorter than its length field", "\xFF\xD8\xFF\xE0\x00\x01\xFF\xC0", false},
      {"a JPEG frame cut short", jpeg({{0xC0, "\x08\x00"}}), false},
      {"a JPEG with no frame at all", jpeg({{0xE0, app0}, {0xDB, std::string(65, '\1')}}), false},
      {"a DHT segment is not a frame", jpeg({{0xC4, frame(3, 4)}}), false},
      {"bytes between segments", jpeg({{0xE0, app0}}) + "junk" + jpeg({{0xC0, frame(3, 4)}}).substr(2), false},
      {"a lone SOI", "\xFF\xD8\xFF", false},
      {"GIF", readFile(kFuzzDir / "regressions/Image/huge.gif"), false},
      {"BMP", readFile(kFuzzDir / "regressions/Image/huge.bmp"), false},
      {"PPM", readFile(kFuzzDir / "regressions/Image/huge.ppm"), false},
      {"SVG", readFile(kFuzzDir / "regressions/Image/icon.svg"), false},
      {"nothing", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto h = ImageDecoder::readHeader(c.bytes);
    ASSERT_EQ(h.has_value(), c.recognised);
    if (!h) continue;
    EXPECT_EQ(h->width, c.width);
    EXPECT_EQ(h->height, c.height);
  }
}

// Each of these once reached a decoder that guessed the format or trusted the size: a crash in the
// SVG loader, gigabytes for a few bytes of GIF, BMP, JPEG or PPM, a signed overflow for the PNG.
TEST(ImageDecoderTest, HostilePicturesAreRefusedBeforeDecoding) {
  struct Case {
    const char* file;
    const char* error;
  };
  const Case cases[] = {
      {"icon.svg", "not an image: only PNG and JPEG pictures are accepted"},
      {"huge.gif", "not an image: only PNG and JPEG pictures are accepted"},
      {"huge.bmp", "not an image: only PNG and JPEG pictures are accepted"},
      {"huge.ppm", "not an image: only PNG and JPEG pictures are accepted"},
      {"huge.jpg", "image too large: the JPEG header declares 30000x30000 pixels, more than 512x512"},
      {"huge-sides.png", "image too large: the PNG header declares 4294967295x4294967295 pixels, more than 512x512"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string bytes = readFile(kFuzzDir / "regressions/Image" / c.file);
    ASSERT_FALSE(bytes.empty());
    WebResult out;
    out.pixels.assign(4, 1);  // a reused result must not keep an earlier picture
    EXPECT_FALSE(ImageDecoder::decode(bytes, 512, out));
    EXPECT_EQ(out.error, c.error);
    EXPECT_TRUE(out.pixels.empty());
    EXPECT_EQ(out.width, 0);
  }
}

TEST(ImageDecoderTest, PicturesWithinTheLimitDecodeToRgba) {
  struct Case {
    const char* name;
    std::string bytes;
    uint32_t maxSide;
    bool ok;
    int width, height;
    const char* error = "";  // the start of the refusal
  };
  const std::string jpg = readFile(kFuzzDir / "seeds/Image/small.jpg");  // 4x3
  std::string damaged = jpg;
  damaged.resize(damaged.size() / 2);
  std::string liar = kPng;  // declares 3x2 but its data is for 2x2
  liar[19] = 3;
  std::string tall = kPng;  // declares 2x600: refused on its height alone, before the data is looked at
  tall[22] = 600 >> 8;
  tall[23] = static_cast<char>(600 & 0xFF);
  const std::vector<Case> cases = {
      {"PNG", kPng, 512, true, 2, 2},
      {"JPEG", jpg, 512, true, 4, 3},
      {"JPEG at exactly the limit", jpg, 4, true, 4, 3},
      {"JPEG one over the limit", jpg, 3, false, 0, 0, "image too large: the JPEG header declares 4x3 pixels"},
      {"PNG over a limit of one", kPng, 1, false, 0, 0, "image too large: the PNG header declares 2x2 pixels"},
      {"PNG taller than the limit", tall, 512, false, 0, 0, "image too large: the PNG header declares 2x600 pixels"},
      {"a PNG whose data does not match its header", liar, 512, false, 0, 0, "not an image"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebResult out;
    ASSERT_EQ(ImageDecoder::decode(c.bytes, c.maxSide, out), c.ok) << out.error;
    EXPECT_EQ(out.width, c.width);
    EXPECT_EQ(out.height, c.height);
    EXPECT_EQ(out.pixels.size(), static_cast<size_t>(c.width * c.height * 4));
    EXPECT_EQ(out.error.empty(), c.ok);
    EXPECT_EQ(out.error.rfind(c.error, 0), 0u) << out.error;
  }
  // A JPEG cut in half is still a JPEG by its header; libjpeg fills the rest grey, which is as good as
  // any other picture of the right size, but it must not be refused as over the limit or crash.
  WebResult out;
  ImageDecoder::decode(damaged, 512, out);
  EXPECT_EQ(out.error.find("too large"), std::string::npos);
}
