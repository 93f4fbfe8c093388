// Outside pictures: only PNG and JPEG by their first bytes, sides read from the header and refused before decoding.
#include "engine/web/ImageDecoder.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/web/TestPictures.h"

using gx::ImageDecoder;
using gx::WebResult;
using gx::test::fuzzFile;
using gx::test::kTinyPng;

namespace {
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
      {"the 2x2 PNG", kTinyPng, true, 2, 2},
      {"a PNG cut inside IHDR", kTinyPng.substr(0, 20), false},
      {"a PNG whose first chunk is not IHDR", [] { std::string s = kTinyPng; s[12] = 'X'; return s; }(), false},
      {"PNG sides of 0xFFFFFFFF", fuzzFile("regressions/Image/huge-sides.png"), true, 0xFFFFFFFFu, 0xFFFFFFFFu},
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
      {"GIF", fuzzFile("regressions/Image/huge.gif"), false},
      {"BMP", fuzzFile("regressions/Image/huge.bmp"), false},
      {"PPM", fuzzFile("regressions/Image/huge.ppm"), false},
      {"SVG", fuzzFile("regressions/Image/icon.svg"), false},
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
    const std::string bytes = fuzzFile(std::string("regressions/Image/") + c.file);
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
  const std::string jpg = fuzzFile("seeds/Image/small.jpg");  // 4x3
  std::string damaged = jpg;
  damaged.resize(damaged.size() / 2);
  std::string liar = kTinyPng;  // declares 3x2 but its data is for 2x2
  liar[19] = 3;
  std::string tall = kTinyPng;  // declares 2x600: refused on its height alone, before the data is looked at
  tall[22] = 600 >> 8;
  tall[23] = static_cast<char>(600 & 0xFF);
  const std::vector<Case> cases = {
      {"PNG", kTinyPng, 512, true, 2, 2},
      {"JPEG", jpg, 512, true, 4, 3},
      {"JPEG at exactly the limit", jpg, 4, true, 4, 3},
      {"JPEG one over the limit", jpg, 3, false, 0, 0, "image too large: the JPEG header declares 4x3 pixels"},
      {"PNG over a limit of one", kTinyPng, 1, false, 0, 0, "image too large: the PNG header declares 2x2 pixels"},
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
