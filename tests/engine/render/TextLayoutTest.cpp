// Tests for line breaking with and without a font, and the sizes a Text asks for.
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace gx {
namespace {

std::vector<std::string> texts(const std::vector<TextLayout::Line>& lines) {
  std::vector<std::string> out;
  for (auto& l : lines) out.push_back(l.text);
  return out;
}

using Lines = std::vector<std::string>;

// Without a font every Latin letter is 0.55 of the size wide: at size 20 that is 11 units.
TEST(TextLayoutTest, WrapsAtSpacesByEstimate) {
  struct Case {
    const char* what;
    std::string text;
    float width;
    Lines expected;
  };
  const Case cases[] = {
      {"fits", "ab cd", 100, {"ab cd"}},
      {"breaks at the space", "ab cd", 40, {"ab", "cd"}},
      {"no wrapping", "ab cd ef", 0, {"ab cd ef"}},
      {"explicit newlines", "ab\ncd\n\nef", 0, {"ab", "cd", "", "ef"}},
      {"long word breaks between letters", "abcdefgh", 34, {"abc", "def", "gh"}},
      {"CJK breaks between characters", "中文字符", 45, {"中文", "字符"}},
      {"CJK after Latin", "ok 中文", 55, {"ok 中", "文"}},
      {"empty", "", 50, {""}},
  };
  for (auto& c : cases) EXPECT_EQ(texts(TextLayout::wrap(c.text, c.width, nullptr, 20)), c.expected) << c.what;
}

TEST(TextLayoutTest, CombiningMarksTakeNoWidthAndSequencesStayWhole) {
  EXPECT_FLOAT_EQ(TextLayout::measure("e\xCC\x82", nullptr, 20), 11);  // e + combining circumflex
  auto lines = TextLayout::wrap("ệệệệ", 25, nullptr, 20);
  for (auto& l : lines) EXPECT_EQ(l.text, "ệệ");
}

TEST(TextLayoutTest, FontWidthsGrowWithSizeAndWrapFits) {
  if (!FontLibrary::get().available()) GTEST_SKIP() << "no font installed";
  TTF_Font* small = FontLibrary::get().font(20);
  TTF_Font* big = FontLibrary::get().font(40);
  float a = TextLayout::measure("Tiếng Việt", small, 20);
  float b = TextLayout::measure("Tiếng Việt", big, 40);
  EXPECT_GT(a, 0);
  EXPECT_GT(b, a * 1.8f);
  for (auto& l : TextLayout::wrap("the quick brown fox jumps over the lazy dog", 120, small, 20))
    EXPECT_LE(l.width, 120.5f) << l.text;
}

class TextSizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    GameObject* g = GameObject::create("label");
    rt = g->AddComponent<RectTransform>();
    rt->sizeDelta = {200, 60};
    text = g->AddComponent<Text>();
  }
  RectTransform* rt = nullptr;
  Text* text = nullptr;
};

TEST_F(TextSizeTest, PreferredSizeFollowsTheText) {
  text->fontSize = 30;
  text->text = "hello";
  float one = text->preferredWidth();
  text->text = "hello hello";
  EXPECT_GT(text->preferredWidth(), one * 1.8f);
  float h1 = text->preferredHeight();
  text->text = "hello hello hello hello hello hello";
  EXPECT_GT(text->preferredHeight(), h1 * 1.5f);  // wraps to the 200 wide rectangle
}

TEST_F(TextSizeTest, BestFitShrinksLongTextsIntoTheRectangle) {
  text->bestFit = true;
  text->minSize = 8;
  text->maxSize = 50;
  text->text = "ok";
  int shortSize = text->effectiveFontSize();
  text->text = "a much longer label that needs several lines to fit";
  int longSize = text->effectiveFontSize();
  EXPECT_LT(longSize, shortSize);
  EXPECT_GE(longSize, 8);
  EXPECT_LE(text->preferredHeight(), 60.5f);
  rt->sizeDelta = {600, 200};  // a bigger box fits a bigger size
  EXPECT_GT(text->effectiveFontSize(), longSize);
  text->bestFit = false;
  text->fontSize = -5;  // nonsense from data: still a usable size
  EXPECT_EQ(text->effectiveFontSize(), 1);
}

}  // namespace
}  // namespace gx
