// Every scene and template the game ships resolves against the registered types, and the scenes, objects
// and templates the code asks for by name exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/DataCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "game/common/ObjectNames.h"
#include "game/common/SceneNames.h"

namespace {

namespace fs = std::filesystem;

// Two checks start from the shipped JSON files and ask DataCheck to resolve what they hold; two
// start from names the code uses and look for them among the files. readJson feeds the first pair
// and the name collection, and yields a default Json when the text does not parse. The fixture
// resets the engine and empties the resource cache before each test, so no lookup is answered by
// what an earlier test loaded.
gx::Json readJson(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  auto j = gx::parseJson(text.str());
  return j ? *j : gx::Json();
}

class DataCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    gx::Resources::clearCache();
  }
  void TearDown() override { gx::Resources::clearCache(); }
  static fs::path assets() { return fs::path(GRAVENIX_ASSETS); }
};

}  // namespace

TEST_F(DataCheckTest, EveryShippedSceneResolves) {
  int scenes = 0;
  for (const auto& e : fs::directory_iterator(assets() / "scenes")) {
    if (e.path().extension() != ".json") continue;
    ++scenes;
    auto problems = gx::DataCheck::scene(readJson(e.path()), "scene " + e.path().stem().string());
    ASSERT_TRUE(problems.empty()) << problems.front() << " (" << problems.size() << " problems in all)";
  }
  // A lower bound on the count: without it a folder holding no JSON files would pass, since the
  // loop would check nothing.
  EXPECT_GE(scenes, 3);
}

TEST_F(DataCheckTest, EveryShippedTemplateResolves) {
  int templates = 0;
  for (const auto& e : fs::recursive_directory_iterator(assets())) {
    const fs::path& p = e.path();
    // extension() gives the last suffix alone, so "x.sprite.json" also counts as ".json" and has
    // to be ruled out by its full ending.
    if (p.extension() != ".json" || p.string().ends_with(".sprite.json")) continue;
    // The first component of the relative path is the top folder; scene files are left to the test
    // above.
    if (fs::relative(p, assets()).begin()->string() == "scenes") continue;
    gx::Json data = readJson(p);
    if (!gx::DataCheck::looksLikeTemplate(data)) continue;
    ++templates;
    // Dropping the extension and using forward slashes turns gravenix/prefab/a.json into
    // "gravenix/prefab/a", the form loadTemplate takes.
    std::string path = fs::relative(p, assets()).replace_extension().generic_string();
    auto problems = gx::DataCheck::objectTemplate(data, "template " + path);
    ASSERT_TRUE(problems.empty()) << problems.front() << " (" << problems.size() << " problems in all)";
  }
  EXPECT_GE(templates, 20);
}

TEST_F(DataCheckTest, EverySceneTheCodeLoadsExists) {
  for (const char* name : gravenix::scenes::kAll) {
    EXPECT_TRUE(gx::Resources::sceneExists(name)) << "the code loads scene '" << name << "', which has no file";
  }
}

namespace {
// Adds the node's own name, then descends through "objects" and "children", so names at every
// depth of those lists are found.
void namesIn(const gx::Json& node, std::set<std::string>& out) {
  if (!node.is_object()) return;
  if (node.contains("name") && node["name"].is_string()) out.insert(node["name"].get<std::string>());
  for (const char* list : {"objects", "children"})
    if (node.contains(list) && node[list].is_array())
      for (const auto& child : node[list]) namesIn(child, out);
}
}  // namespace

TEST_F(DataCheckTest, EveryObjectAndTemplateTheCodeFindsByNameExists) {
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(assets()))
    if (e.path().extension() == ".json") namesIn(readJson(e.path()), names);
  for (const char* name : gravenix::objects::kInData)
    EXPECT_TRUE(names.count(name)) << "the code finds an object named '" << name << "', which no scene or template has";
  EXPECT_TRUE(names.count("lb_notip"));  // the hint panel's stock label, found as bg/lb_notip
  for (int kind = 1; kind <= 5; ++kind)
    EXPECT_TRUE(gx::Resources::loadTemplate(gravenix::templates::kBlockPrefix + std::to_string(kind))) << kind;
  EXPECT_TRUE(gx::Resources::loadTemplate(gravenix::templates::kExitArea));
}
