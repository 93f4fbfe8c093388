// Test entry: registers the kit's (and the engine's) behaviour types, then runs the tests.
#include <gtest/gtest.h>

#include "shell/ShellTypes.h"

int main(int argc, char** argv) {
  gravenix::registerShellTypes();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
