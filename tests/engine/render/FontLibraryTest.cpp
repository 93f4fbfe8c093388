// Which face a text gets, that the large CJK face stays closed until a text needs it, and one that arrives late.
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/LateFiles.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/TextCache.h"

namespace gx {
namespace {

TEST(FontLibraryTest, NeedsCjk) {
  struct Case {
    const char* name;
    const char* text;
    bool cjk;
  } cases[] = {
      {"English", "Play", false},
      {"Vietnamese marks", "Chơi lại", false},
      {"Russian", "Играть", false},
      {"Japanese kana", "レベル", true},
      {"Chinese ideographs", "关卡", true},
      {"Korean Hangul", "레벨", true},
      {"full-width punctuation in Latin", "Hi！", true},
      {"a CJK character after Latin", "Level 中", true},
      {"empty", "", false},
      {"cut-short UTF-8", "\xE3\x83", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FontLibrary::needsCjk(c.text), c.cjk);
  }
}

TEST(FontLibraryTest, TheCjkFaceOpensOnlyForATextThatNeedsIt) {
  FontLibrary& lib = FontLibrary::get();
  lib.setCandidates({});
  if (!lib.available()) GTEST_SKIP() << "no font installed";
  TTF_Font* latin = lib.fontFor("Language", 30);
  ASSERT_NE(latin, nullptr);
  EXPECT_EQ(latin, lib.font(30));
  EXPECT_FALSE(lib.cjkLoaded());
  TTF_Font* jp = lib.fontFor("言語", 30);
  ASSERT_NE(jp, nullptr);
  if (lib.cjkPath().empty()) GTEST_SKIP() << "no CJK font installed";
  EXPECT_TRUE(lib.cjkLoaded());
  EXPECT_NE(jp, latin);
  for (Uint32 cp : {0x8A00u, 0x30ECu, 0xB808u, 0x5173u}) EXPECT_TRUE(TTF_GlyphIsProvided32(jp, cp)) << std::hex << cp;
  // The main face draws the Latin, Vietnamese and Cyrillic languages on its own.
  for (Uint32 cp : {0x1EC7u, 0x01A1u, 0x0416u, 0x00E9u})
    EXPECT_TRUE(TTF_GlyphIsProvided32(latin, cp)) << std::hex << cp;
}

// In the browser the CJK face comes in the second pack: until it lands Japanese gets the main face and the
// wait is told, then the face opens and the texts drawn without it are drawn again.
TEST(FontLibraryTest, ACjkFaceThatArrivesLaterIsOpenedOnArrival) {
  FontLibrary& lib = FontLibrary::get();
  lib.setCandidates({});
  if (!lib.available()) GTEST_SKIP() << "no font installed";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_TRUE(Renderer2D::get().init(nullptr, true));
  lib.closeAll();
  LateFiles::expect({"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                     "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc"});
  Log::take();
  EXPECT_EQ(lib.fontFor("言語", 30), lib.font(30));
  EXPECT_FALSE(lib.cjkLoaded());
  auto lines = Log::take();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](auto& l) { return l.text.find("waiting for") != std::string::npos; }));
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](auto& l) { return l.level != LogLine::Level::Info; }));
  TextCache::get().block("言語", 30, 0, 0, 1);
  ASSERT_GT(TextCache::get().size(), 0u);
  LateFiles::arrived();
  EXPECT_EQ(TextCache::get().size(), 0u);
  TTF_Font* jp = lib.fontFor("言語", 30);
  Renderer2D::get().shutdown();
  if (lib.cjkPath().empty()) GTEST_SKIP() << "no CJK font installed";
  EXPECT_TRUE(lib.cjkLoaded());
  EXPECT_NE(jp, lib.font(30));
}

}  // namespace
}  // namespace gx
