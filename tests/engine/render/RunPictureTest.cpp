// Opaque pictures kept as runs: which pictures pack, and that filling them gives the bytes SDL's copy gives.
#include "engine/render/RunPicture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace gx {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr surface(int w, int h, Uint32 format) {
  return {SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(format), format), &SDL_FreeSurface};
}

// Soft bands with a few hard edges, as a backdrop's art: long runs along each row, full alpha.
SurfacePtr backdrop(int w, int h) {
  SurfacePtr s = surface(w, h, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Uint8 band = static_cast<Uint8>((x / 37 + y / 5) * 11);
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, band, 90, 255 - band, 255);
    }
  return s;
}

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                    static_cast<size_t>(a->w) * a->format->BytesPerPixel) != 0)
      return false;
  return true;
}

TEST(RunPictureTest, PacksOnlyPicturesWhoseRowsRepeatTheirPixels) {
  SurfacePtr art = backdrop(300, 200);
  auto runs = RunPicture::pack(art.get());
  ASSERT_NE(runs, nullptr);
  EXPECT_EQ(runs->width(), 300);
  EXPECT_EQ(runs->height(), 200);
  EXPECT_LE(runs->bytes(), 300u * 200u);  // at most a quarter of the pixels' bytes
  SurfacePtr back{runs->unpack(), &SDL_FreeSurface};
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(samePixels(art.get(), back.get()));

  SurfacePtr noise = surface(300, 200, SDL_PIXELFORMAT_ARGB8888);
  for (int i = 0; i < 300 * 200; ++i) static_cast<Uint32*>(noise->pixels)[i] = 0xff000000u | (i * 2654435761u >> 8);
  EXPECT_EQ(RunPicture::pack(noise.get()), nullptr);
  SurfacePtr threeBytes = surface(300, 200, SDL_PIXELFORMAT_RGB24);
  EXPECT_EQ(RunPicture::pack(threeBytes.get()), nullptr);
  EXPECT_EQ(RunPicture::pack(nullptr), nullptr);
}

// Each case copies a part of the picture to a place in a target and cuts it, as a frame's parts are cut.
TEST(RunPictureTest, FillsTheBytesOfSdlsOneToOneCopy) {
  SurfacePtr art = backdrop(300, 200);
  auto runs = RunPicture::pack(art.get());
  ASSERT_NE(runs, nullptr);
  struct Case {
    const char* name;
    Uint32 target;
    SDL_Rect src;
    int dx, dy;
    SDL_Rect cut;
  };
  const Case cases[] = {
      {"whole, same layout", SDL_PIXELFORMAT_ARGB8888, {0, 0, 300, 200}, 0, 0, {0, 0, 400, 300}},
      {"whole, another layout", SDL_PIXELFORMAT_RGBA32, {0, 0, 300, 200}, 10, 20, {0, 0, 400, 300}},
      {"window layout without alpha", SDL_PIXELFORMAT_RGB888, {0, 0, 300, 200}, 10, 20, {0, 0, 400, 300}},
      {"a part, mid-run", SDL_PIXELFORMAT_ARGB8888, {41, 17, 150, 90}, 60, 30, {0, 0, 400, 300}},
      {"cut to a part of the frame", SDL_PIXELFORMAT_RGBA32, {0, 0, 300, 200}, 50, 50, {120, 70, 63, 41}},
      {"past the target's edges", SDL_PIXELFORMAT_ARGB8888, {0, 0, 300, 200}, -70, 180, {-100, -100, 700, 700}},
      {"source beyond the picture", SDL_PIXELFORMAT_ARGB8888, {250, 150, 100, 100}, 0, 0, {0, 0, 400, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SurfacePtr mine = surface(400, 300, c.target), sdls = surface(400, 300, c.target);
    SDL_FillRect(mine.get(), nullptr, SDL_MapRGBA(mine->format, 7, 8, 9, 255));
    SDL_FillRect(sdls.get(), nullptr, SDL_MapRGBA(sdls->format, 7, 8, 9, 255));
    ASSERT_TRUE(runs->copyTo(mine.get(), c.src, c.dx, c.dy, c.cut));
    // SDL's copy of the same part of the opaque picture, cut by a clip rectangle.
    SDL_SetSurfaceBlendMode(art.get(), SDL_BLENDMODE_NONE);
    SDL_SetClipRect(sdls.get(), &c.cut);
    SDL_Rect src = c.src, dst{c.dx, c.dy, c.src.w, c.src.h};
    SDL_BlitSurface(art.get(), &src, sdls.get(), &dst);
    EXPECT_TRUE(samePixels(mine.get(), sdls.get()));
  }
  SurfacePtr narrow = surface(40, 40, SDL_PIXELFORMAT_RGB24);
  EXPECT_FALSE(runs->copyTo(narrow.get(), {0, 0, 300, 200}, 0, 0, {0, 0, 40, 40}));
}

}  // namespace
}  // namespace gx
