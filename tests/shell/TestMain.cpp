// Test entry: registers the kit's (and the engine's) behaviour types, then runs the tests with the log shown only for
// failures.
#include <gtest/gtest.h>

#include "tests/engine/LogOnFailure.h"
#include "tests/engine/SourceRoot.h"

#include "shell/ShellTypes.h"

int main(int argc, char** argv) {
  gxtest::enterSourceRoot();
  gravenix::registerShellTypes();
  testing::InitGoogleTest(&argc, argv);
  gxtest::LogOnFailure::install();
  return RUN_ALL_TESTS();
}
