// Test entry: registers the game's (with the kit's and the engine's) behaviour types, then runs the tests.
#include <gtest/gtest.h>

#include "game/GameTypes.h"

int main(int argc, char** argv) {
  gravenix::registerGameTypes();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
