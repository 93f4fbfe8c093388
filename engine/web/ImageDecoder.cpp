// Pictures that come from outside: only PNG and JPEG, their size read from the header and refused before decoding.
#include "engine/web/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>
#include <string>

namespace gx {

namespace {
const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

uint32_t be32(const unsigned char* b) {
  return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | uint32_t{b[3]};
}
uint32_t be16(const unsigned char* b) { return uint32_t{b[0]} << 8 | uint32_t{b[1]}; }

// The first chunk of a PNG must be IHDR, 13 bytes long, and holds the two sides.
std::optional<ImageDecoder::Header> pngHeader(const unsigned char* b, size_t n) {
  if (n < 24 || be32(b + 8) != 13 || std::memcmp(b + 12, "IHDR", 4) != 0) return std::nullopt;
  return ImageDecoder::Header{ImageDecoder::Format::Png, be32(b + 16), be32(b + 20)};
}

// The frame header (SOFn) holds the sides; it comes after any number of table and application
// segments, each of which states its own length, and before the first scan (SOS).
std::optional<ImageDecoder::Header> jpegHeader(const unsigned char* b, size_t n) {
  size_t at = 2;  // past SOI
  while (at < n) {
    if (b[at] != 0xFF) return std::nullopt;  // a segment must start with a marker
    while (at < n && b[at] == 0xFF) ++at;   // any number of fill bytes
    if (at >= n) return std::nullopt;
    const unsigned char marker = b[at++];
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // stand-alone, no length
    if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA || marker == 0x00) return std::nullopt;
    if (n - at < 2) return std::nullopt;
    const size_t length = be16(b + at);
    if (length < 2 || length > n - at) return std::nullopt;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (length < 7) return std::nullopt;
      // precision, then height, then width
      return ImageDecoder::Header{ImageDecoder::Format::Jpeg, be16(b + at + 5), be16(b + at + 3)};
    }
    at += length;
  }
  return std::nullopt;
}
}  // namespace

std::optional<ImageDecoder::Header> ImageDecoder::readHeader(std::string_view bytes) {
  auto b = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  if (n >= 8 && std::memcmp(b, kPngSignature, 8) == 0) return pngHeader(b, n);
  if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return jpegHeader(b, n);
  return std::nullopt;
}

bool ImageDecoder::decode(std::string_view bytes, uint32_t maxSide, WebResult& out) {
  out.width = out.height = 0;
  out.pixels.clear();
  const std::optional<Header> h = readHeader(bytes);
  if (!h) {
    out.error = "not an image: only PNG and JPEG pictures are accepted";
    return false;
  }
  const char* kind = h->format == Format::Png ? "PNG" : "JPEG";
  const uint64_t pixels = uint64_t{h->width} * h->height;
  if (h->width == 0 || h->height == 0) {
    out.error = std::string("not an image: the ") + kind + " header declares no pixels";
    return false;
  }
  if (h->width > maxSide || h->height > maxSide || pixels > kMaxPixels) {
    out.error = std::string("image too large: the ") + kind + " header declares " + std::to_string(h->width) +
                "x" + std::to_string(h->height) + " pixels, more than " + std::to_string(maxSide) + "x" +
                std::to_string(maxSide);
    return false;
  }
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    out.error = "image too large";
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = nullptr;
  if (rw) {
    loaded = h->format == Format::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
  }
  if (!loaded) {
    out.error = std::string("not an image: ") + kind + " could not be decoded: " + IMG_GetError();
    return false;
  }
  // The decoder is trusted only as far as the header it was checked against.
  if (static_cast<uint32_t>(loaded->w) != h->width || static_cast<uint32_t>(loaded->h) != h->height) {
    SDL_FreeSurface(loaded);
    out.error = std::string("not an image: the ") + kind + " decoded to another size than its header declares";
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    out.error = std::string("image couldn't be converted: ") + SDL_GetError();
    return false;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  const size_t row = static_cast<size_t>(rgba->w) * 4;
  out.pixels.resize(row * static_cast<size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out.pixels.data() + row * static_cast<size_t>(y),
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y),
                row);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace gx
