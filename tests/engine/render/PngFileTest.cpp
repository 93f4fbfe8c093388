// PNG files written whole or reported as failed: a full disk, a missing folder, and a picture read back.
#include "engine/render/PngFile.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>

using gx::PngFile;
namespace fs = std::filesystem;

namespace {
struct Surface {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
  ~Surface() { SDL_FreeSurface(s); }
};
}  // namespace

TEST(PngFileTest, AFullDiskOrAMissingFolderIsAFailureWithItsReason) {
  Surface pic;
  ASSERT_TRUE(pic.s);
  SDL_FillRect(pic.s, nullptr, SDL_MapRGBA(pic.s->format, 10, 200, 30, 255));
  struct Case {
    const char* name;
    std::string path;
    const char* reason;
  };
  const fs::path dir = fs::temp_directory_path() / ("gx-png-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const Case cases[] = {
      {"a full disk", "/dev/full", "No space left on device"},
      {"a missing folder", (dir / "no/such/folder/shot.png").string(), "No such file or directory"},
      {"a folder in the file's place", dir.string(), "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(PngFile::write(pic.s, c.path, error));
    EXPECT_EQ(error, c.reason);
  }
  std::string error;
  EXPECT_FALSE(PngFile::write(nullptr, (dir / "none.png").string(), error));
  EXPECT_FALSE(fs::exists(dir / "none.png"));

  const fs::path good = dir / "shot.png";
  ASSERT_TRUE(PngFile::write(pic.s, good.string(), error)) << error;
  SDL_Surface* back = IMG_Load(good.string().c_str());
  ASSERT_TRUE(back) << IMG_GetError();
  EXPECT_EQ(back->w, 64);
  EXPECT_EQ(back->h, 48);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(static_cast<Uint32*>(back->pixels)[0], back->format, &r, &g, &b, &a);
  EXPECT_EQ(g, 200);
  SDL_FreeSurface(back);
  fs::remove_all(dir);
}
