// Tests what the lesson reader says the opening easy levels teach.
#include "game/puzzle/LevelLessons.h"

#include "game/puzzle/LevelParser.h"

#include <gtest/gtest.h>

namespace gravenix::puzzle {
namespace {

TEST(LevelLessons, NameWhatEachOpeningLevelTeaches) {
  struct Case {
    const char* name;
    const char* line;
    std::vector<std::string> lessons;
  };
  const Case cases[] = {
      // A three-long block slides down out of the key's way.
      {"long blocker", R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":3,"y":1,"w":1,"h":3}],"e":{"x":6,"y":3},"w":6,"h":6})",
       {"long blocker"}},
      // The floor bar steps left so the pole can drop.
      {"chain",
       R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":2,"y":1,"w":3,"h":1},{"x":4,"y":2,"w":1,"h":3}],"e":{"x":6,"y":3},"w":6,"h":6})",
       {"long blocker", "chain"}},
      // The post would leave upward in one step, but the lid is stuck: it goes down two once the bar moves.
      {"far side",
       R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":0,"y":2,"w":3,"h":1},{"x":1,"y":5,"w":2,"h":1},{"x":2,"y":3,"w":1,"h":2}],"e":{"x":6,"y":3},"w":6,"h":6})",
       {"far side", "chain"}},
      // The bar under the pole steps left, then back right past it; the post drops two, not up one.
      {"moves twice",
       R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":2,"y":2,"w":3,"h":1},{"x":3,"y":5,"w":3,"h":1},{"x":2,"y":3,"w":1,"h":3},{"x":4,"y":3,"w":1,"h":2}],"e":{"x":6,"y":3},"w":6,"h":6})",
       {"long blocker", "far side", "moves twice", "chain"}},
      // A post that can leave either way by one step has no far side.
      {"nothing", R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":3,"y":2,"w":1,"h":2}],"e":{"x":6,"y":3},"w":6,"h":6})", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LevelLessons::of(LevelParser::parse(c.line)).names(), c.lessons);
  }
}

TEST(LevelLessons, RefuseALevelWithoutSolution) {
  const char* walled =
      R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":2,"y":0,"w":1,"h":3},{"x":2,"y":3,"w":1,"h":3}],"e":{"x":6,"y":3},"w":6,"h":6})";
  EXPECT_THROW(LevelLessons::of(LevelParser::parse(walled)), std::invalid_argument);
}

}  // namespace
}  // namespace gravenix::puzzle
