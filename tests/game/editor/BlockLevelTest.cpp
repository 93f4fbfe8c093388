// The editor's records written as level nodes and level lines, and read back by the board's reader.
#include <gtest/gtest.h>

#include "game/board/LevelEntity.h"
#include "game/editor/BlockLevel.h"
#include "game/editor/BlockNode.h"
#include "game/editor/ExitArea.h"
#include "game/progress/GameData.h"

using namespace gravenix;

namespace {
BlockLevel example() {
  BlockLevel level;
  for (BlockNode n : {BlockNode{2, 1, 0, 2}, BlockNode{1, 2, 3, 1}, BlockNode{3, 1, 1, 4}})
    level.b.push_back(n.SaveToJSON());
  level.e = ExitArea{6, 2}.SaveToJSON();
  level.w = 6;
  level.h = 6;
  return level;
}
}  // namespace

TEST(BlockLevelTest, NodesKeepTheFormatsKeyOrder) {
  EXPECT_EQ(gx::writeCompact(BlockNode{3, 1, 4, 5}.SaveToJSON()), R"({"x":4,"y":5,"w":3,"h":1})");
  EXPECT_EQ(gx::writeCompact(ExitArea{6, -1}.SaveToJSON()), R"({"x":6,"y":-1})");
  EXPECT_EQ(gx::writeCompact(BlockLevel{}.SaveToJSON()), R"({"b":[],"e":{},"w":0,"h":0})");
}

TEST(BlockLevelTest, WritesTheExampleLineExactly) {
  EXPECT_EQ(
      example().SaveToLine(),
      R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":3,"y":1,"w":1,"h":2},{"x":1,"y":4,"w":3,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})");
}

TEST(BlockLevelTest, ANonSquareBoardReadsBackAsWritten) {
  GameData::resetForTests();
  BlockLevel level;
  level.b.push_back(BlockNode{2, 1, 0, 1}.SaveToJSON());
  level.b.push_back(BlockNode{1, 3, 4, 0}.SaveToJSON());
  level.e = ExitArea{7, 1}.SaveToJSON();
  level.w = 7;
  level.h = 4;
  LevelCheck checked = Board::check(level.SaveToLine());
  ASSERT_TRUE(checked.ok()) << checked.error;
  LevelEntity read = buildPuzzle(*checked.level);
  ASSERT_EQ(read.pieces.size(), 2u);
  EXPECT_EQ(read.pieces[1]._x, 4);
  EXPECT_EQ(read.pieces[1]._h, 3);
  EXPECT_EQ(GameData::getInstance().blockSizex, 7);
  EXPECT_EQ(GameData::getInstance().blockSizey, 4);
  EXPECT_EQ(GameData::getInstance().exitPos, gx::Vec3(7, 1, 0));
}
