// Test entry: registers the game's, the kit's and the engine's behaviour types; the log shows only for failures.
#include <gtest/gtest.h>

#include "tests/engine/LogOnFailure.h"
#include "tests/engine/SourceRoot.h"

#include "game/GameTypes.h"

int main(int argc, char** argv) {
  gxtest::enterSourceRoot();
  gravenix::registerGameTypes();
  testing::InitGoogleTest(&argc, argv);
  gxtest::LogOnFailure::install();
  return RUN_ALL_TESTS();
}
