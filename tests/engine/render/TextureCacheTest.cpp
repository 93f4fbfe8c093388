// Tests for the size a picture is loaded at: from its shipped half-size copy, shrunk to what the window shows,
// nine-slices at half, small pictures whole.
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Screen.h"

namespace gx {
namespace {

namespace fs = std::filesystem;

// A one-colour picture in the QOI format, every pixel written out whole.
void writeQoi(const fs::path& file, int w, int h) {
  std::ofstream out(file, std::ios::binary);
  auto be32 = [&](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.put(static_cast<char>((v >> s) & 0xff));
  };
  out << "qoif";
  be32(static_cast<uint32_t>(w));
  be32(static_cast<uint32_t>(h));
  out.put(4).put(0);
  for (int i = 0; i < w * h; ++i) out.put(static_cast<char>(0xff)).put(10).put(static_cast<char>(200)).put(30).put(static_cast<char>(255));
  for (int i = 0; i < 7; ++i) out.put(0);
  out.put(1);
}

void writePng(const fs::path& file, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 10, 30, 255));
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
}

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Engine::reset();
    dir = fs::temp_directory_path() / ("gx_texcache_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    Renderer2D::get().shutdown();
    Screen::setSize(720, 1280);
    Engine::reset();
    fs::remove_all(dir);
    Log::take();
  }
  fs::path dir;
};

struct Case {
  const char* what;
  int screenW, screenH;
  int pictureW, pictureH;
  bool png, half, nineSlice;
  int wantW, wantH;
};

TEST_F(TextureCacheTest, PictureIsLoadedAtTheSizeTheWindowShowsIt) {
  const Case cases[] = {
      // The reference window shows half the art: the shipped copy as it is (no PNG beside it proves it is read).
      {"reference window, copy only", 720, 1280, 200, 100, false, true, false, 100, 50},
      // 612x1088 shows 0.425 of the art's pixels: the copy is shrunk the rest of the way (42.5 rounds up).
      {"smaller window, from the copy", 612, 1088, 200, 100, false, true, false, 85, 43},
      {"smaller window, no copy", 612, 1088, 200, 100, true, false, false, 85, 43},
      // Nine-slice borders must land on whole pixels: half, whatever the window.
      {"nine-slice", 612, 1088, 200, 100, false, true, true, 100, 50},
      // Pictures under 64 pixels a side are loaded whole.
      {"small picture", 612, 1088, 60, 200, true, false, false, 60, 200},
      // A window taller than twice the reference shows all of the art: the PNG, whole.
      {"large window", 1440, 2560, 200, 100, true, true, false, 200, 100},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen::setSize(c.screenW, c.screenH);
    ASSERT_TRUE(Renderer2D::get().init(nullptr, true));
    fs::path png = dir / ("pic" + std::to_string(n++) + ".png");
    if (c.png) writePng(png, c.pictureW, c.pictureH);
    if (c.half)
      writeQoi(png.parent_path() / (png.stem().string() + "@half.qoi"), (c.pictureW + 1) / 2, (c.pictureH + 1) / 2);
    Sprite s;
    s.path = "test/" + png.stem().string();
    s.file = png;
    s.pixelWidth = c.pictureW;
    s.pixelHeight = c.pictureH;
    if (c.nineSlice) s.border[0] = s.border[2] = 20;
    SDL_Texture* tex = TextureCache::get().of(&s);
    ASSERT_NE(tex, TextureCache::get().white());
    int w = 0, h = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, c.wantW);
    EXPECT_EQ(h, c.wantH);
    s.texture.reset();
    Renderer2D::get().shutdown();
  }
}

}  // namespace
}  // namespace gx
