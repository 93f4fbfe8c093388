// Every behaviour type described in the engine, the kit or the game is registered by its layer's list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "game/GameTypes.h"

namespace fs = std::filesystem;

// A type with a GX_REGISTER description but no GX_TYPE line is never made: every scene or template that
// names it loses that component with only a log line. The lists hold no headers, so the compiler cannot
// tell; the test reads the sources (run from the source folder) and names each type left out.
TEST(GameTypesTest, EveryDescribedTypeIsRegistered) {
  gravenix::registerGameTypes();
  const std::regex described(R"(^GX_REGISTER\((\w+)\))");
  std::set<std::string> seen;
  for (const char* layer : {"engine", "shell", "game"}) {
    ASSERT_TRUE(fs::is_directory(layer)) << layer << "/ not found: the tests run from the source folder";
    for (const auto& e : fs::recursive_directory_iterator(layer)) {
      if (e.path().extension() != ".cpp") continue;
      std::ifstream in(e.path());
      for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, described)) continue;
        seen.insert(m[1]);
        EXPECT_TRUE(gx::TypeRegistry::get().find(m[1])) << m[1] << " is described in " << e.path().generic_string()
                                                        << " but its layer's list has no GX_TYPE(" << m[1] << ")";
      }
    }
  }
  // The scan itself reached each layer.
  for (const char* oneOfEach : {"SpriteRenderer", "ToastControl", "MainScript"}) EXPECT_TRUE(seen.count(oneOfEach));
}
