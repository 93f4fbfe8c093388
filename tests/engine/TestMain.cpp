// Test entry: registers the engine's behaviour types, then runs the tests.
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"

int main(int argc, char** argv) {
  gx::registerEngineTypes();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
