// Tests for the size of a rendered text block: as wide as its widest line, placed where the wrap width puts it.
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/TextLayout.h"

namespace gx {
namespace {

class TextCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Engine::reset();
    FontLibrary::get().setCandidates({});
    if (!FontLibrary::get().available()) GTEST_SKIP() << "no font installed";
    ASSERT_TRUE(Renderer2D::get().init(nullptr, true));
  }
  void TearDown() override {
    TextCache::get().clear();
    Renderer2D::get().shutdown();
    Engine::reset();
    Log::take();
  }
};

struct Case {
  const char* what;
  const char* text;
  int wrapPx, hAlign;
  bool padded;  // laid out across the wrap width
};

TEST_F(TextCacheTest, BlockHoldsOnlyTheColumnsItsLinesCover) {
  const Case cases[] = {
      {"left", "Play", 400, 0, false},
      {"centred", "Play", 400, 1, true},
      {"right", "Play", 400, 2, true},
      // Two lines of different widths: the texture is the widest one's width.
      {"centred, two lines", "Use a hint?\nOne block will be taken off.", 600, 1, true},
      {"centred, unwrapped", "Levels", 0, 1, false},
      // A line wider than the wrap width (one long word) sets the layout's width itself.
      {"centred, overlong word", "Supercalifragilistic", 40, 1, false},
  };
  const int px = 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTF_Font* font = FontLibrary::get().fontFor(c.text, px);
    int widest = 1;
    for (auto& l : TextLayout::wrap(c.text, static_cast<float>(c.wrapPx), font, px))
      widest = std::max(widest, static_cast<int>(std::ceil(l.width)));
    const TextCache::Block& b = TextCache::get().block(c.text, px, c.wrapPx, c.hAlign, 1.f);
    ASSERT_NE(b.tex, nullptr);
    int texW = 0, texH = 0;
    SDL_QueryTexture(b.tex, nullptr, nullptr, &texW, &texH);
    EXPECT_EQ(texW, widest);
    EXPECT_EQ(b.width, widest);
    EXPECT_EQ(texH, b.height);
    int layout = c.padded ? c.wrapPx : widest;
    EXPECT_EQ(b.layoutWidth, layout);
    int left = c.hAlign == 0 ? 0 : c.hAlign == 1 ? (layout - widest) / 2 : layout - widest;
    EXPECT_EQ(b.left, left);
  }
}

// A label keeps the block it was given and skips the search while that block holds; once blocks are let go
// (the cache full, or cleared) or the pictures are made again for a new renderer, the kept one is refused.
TEST_F(TextCacheTest, AKeptBlockHoldsUntilBlocksAreLetGoOrMadeAgain) {
  TextCache& cache = TextCache::get();
  struct Case {
    const char* what;
    std::function<void()> letGo;
  };
  const Case cases[] = {
      {"nothing let go", [] {}},
      {"the cache full of other texts",
       [&] {
         for (int i = 0; i < 700; ++i) cache.block("n" + std::to_string(i), 12, 0, 0, 1.f);
       }},
      {"the cache cleared", [&] { cache.clear(); }},
      {"a new renderer", [] {
         Renderer2D::get().shutdown();
         ASSERT_TRUE(Renderer2D::get().init(nullptr, true));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TextCache::Block* kept = &cache.block("Levels", 30, 0, 1, 1.f);
    const long epoch = cache.epoch();
    ASSERT_EQ(cache.again(kept, epoch), kept);
    c.letGo();
    const bool stays = std::string(c.what) == "nothing let go";
    EXPECT_EQ(cache.again(kept, epoch) == kept, stays);
    // Asked again, the block is whole and current.
    const TextCache::Block& b = cache.block("Levels", 30, 0, 1, 1.f);
    EXPECT_NE(b.tex, nullptr);
    EXPECT_EQ(cache.again(&b, cache.epoch()), &b);
  }
}

}  // namespace
}  // namespace gx
