// Splitting a difficulty's level text into lines.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/board/Datas.h"
#include "game/progress/GameData.h"

using namespace gravenix;

namespace {
// The resource cache is cleared after each test as well, so the made-up level texts do not reach
// later ones.
class DatasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    gx::Resources::clearCache();
    GameData::resetForTests();
    gx::Log::take();
  }
  void TearDown() override { gx::Resources::clearCache(); }
};
}  // namespace

// Only the line feed splits: a carriage return stays at the end of its piece, a final line feed
// adds an empty piece, and an empty text gives one empty piece.
TEST_F(DatasTest, SplitsAtEveryLineFeedKeepingEmptyPieces) {
  struct Row {
    const char* text;
    std::vector<std::string> lines;
  };
  const Row rows[] = {
      {"a\nb", {"a", "b"}}, {"a\nb\n", {"a", "b", ""}}, {"a\n\nb", {"a", "", "b"}}, {"a\r\nb\r\n", {"a\r", "b\r", ""}},
      {"", {""}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    gx::Resources::addText("test-levels/0", r.text);
    Datas source;
    EXPECT_EQ(source.getData("test-levels"), r.lines);
    ASSERT_TRUE(source.datas);
    EXPECT_TRUE(source.data.empty());
  }
}

// The difficulty number is the last part of the resource's path, so 3 picks "hard".
TEST_F(DatasTest, ReadsTheResourceOfTheCurrentDifficulty) {
  gx::Resources::addText("test-levels/0", "easy");
  gx::Resources::addText("test-levels/3", "hard");
  GameData::difficulty = 3;
  EXPECT_EQ(Datas().getData("test-levels"), std::vector<std::string>{"hard"});
}

// A missing resource gives an empty list, unlike an empty text, which gives one empty piece.
TEST_F(DatasTest, MissingResourceGivesNoLinesAndALogLine) {
  GameData::difficulty = 4;
  Datas source;
  EXPECT_TRUE(source.getData("no-such-levels").empty());
  EXPECT_FALSE(source.datas);
  EXPECT_TRUE(gx::Log::contains("no-such-levels/4"));
}

TEST_F(DatasTest, ATextIsSplitOnceWhileTheResourcesKeepIt) {
  gx::Resources::addText("test-levels/0", "a\nb");
  const std::size_t before = Datas::splits();
  Datas one, two;
  const std::vector<std::string>& first = one.getData("test-levels");
  EXPECT_EQ(&two.getData("test-levels"), &first);
  EXPECT_EQ(Datas::splits(), before + 1);
  // A text put in its place is split anew; the lines handed out before stay as they were.
  gx::Resources::addText("test-levels/0", "c");
  EXPECT_EQ(Datas().getData("test-levels"), std::vector<std::string>{"c"});
  EXPECT_EQ(first, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Datas::splits(), before + 2);
}
