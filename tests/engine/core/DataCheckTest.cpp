// The data check names the first thing a scene or template gets wrong, and passes data that resolves.
#include "engine/core/DataCheck.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"

namespace gx {
namespace {

// A behaviour with a reference, a template and a method that bindings may call.
class Target : public Component {
 public:
  Ref<GameObject> other;
  std::shared_ptr<const Prefab> spawn;
  void ping() {}
};
// The strings are the keys that JSON data uses for these members. A binding can name "ping"
// because it is listed here, while "pong" in the fault table is not.
GX_REGISTER(Target) {
  t.field("other", &Target::other).field("spawn", &Target::spawn);
  t.method("ping", &Target::ping);
}

// Gives each test a fresh engine and a resource root of its own holding one template, test/child.
class DataCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    Resources::clearCache();
    // Comes after the reset and before any check, so that "Target" in the test data resolves to a
    // component type.
    registerType<Target>("Target");
    saved_ = Resources::root();
    // The process id keeps test processes running at the same time out of each other's directory.
    dir_ = std::filesystem::temp_directory_path() / ("datacheck-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "test");
    // The name and the Target inside matter: the nested template binding below looks for an object
    // called "child" with a ping method.
    std::ofstream(dir_ / "test" / "child.json") << R"({"name": "child", "components": [{"type": "Target"}]})";
    Resources::setRoot(dir_);
  }
  void TearDown() override {
    // The old root goes back and the cache is emptied, so later tests do not look in the removed
    // directory or find templates loaded from it.
    Resources::setRoot(saved_);
    Resources::clearCache();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path saved_, dir_;
  // Takes the inside of the objects array, without its brackets. The text must be valid JSON,
  // because the parse result is dereferenced unchecked.
  static std::vector<std::string> sceneOf(const std::string& objects) {
    return DataCheck::scene(*parseJson(R"({"objects": [)" + objects + "]}"), "scene T");
  }
};

TEST_F(DataCheckTest, GoodDataHasNoProblems) {
  // The reference "b/c" is a path from a root object to its child, and it points forward to an
  // object listed later, so names must resolve against the whole scene rather than the part
  // already read.
  auto problems = sceneOf(R"(
    {"name": "a", "components": [{"type": "Target", "other": "b/c", "spawn": "test/child"}]},
    {"name": "b", "children": [{"name": "c", "components": [
        {"type": "Button", "enabled": true, "onClick": [{"target": "a", "method": "ping"}]}]},
      {"template": "test/child", "pos": [1, 2, 0]}]})");
  // The streamed front() is evaluated only when the expectation fails, which means the list has an
  // entry.
  EXPECT_TRUE(problems.empty()) << problems.front();
  // Inside a template references start at its root; a binding into a nested template's object.
  problems = DataCheck::objectTemplate(*parseJson(R"({"name": "r", "components": [{"type": "Target", "other": "."}],
      "children": [{"template": "test/child"},
                   {"name": "x", "components": [{"type": "Button", "onClick": [{"target": "child", "method": "ping"}]}]}]})"),
                                       "template T");
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(DataCheckTest, EachKindOfFaultIsNamed) {
  // The message is a fragment to search for, not the whole text, so rows need not repeat the
  // prefix or the object's location.
  struct Row {
    const char* what;
    const char* objects;
    const char* message;
  };
  // Only the first problem is compared, so each row carries a single fault and keeps the rest
  // resolvable. The 'pong' row puts Target and Button on the same object, which is why its message
  // lists both.
  const Row rows[] = {
      {"unknown type", R"({"name": "a", "components": [{"type": "Nope"}]})", "unknown component type 'Nope'"},
      {"unknown field", R"({"name": "a", "components": [{"type": "Target", "speed": 3}]})",
       "'a' Target.speed is not a field of Target"},
      {"field of another type", R"({"name": "a", "components": [{"type": "Button", "sprite": "x"}]})",
       "Button.sprite is not a field"},
      {"dangling reference", R"({"name": "a", "components": [{"type": "Target", "other": "a/missing"}]})",
       "refers to 'a/missing', which names no object"},
      {"missing template field", R"({"name": "a", "components": [{"type": "Target", "spawn": "test/none"}]})",
       "names 'test/none', which does not exist"},
      {"missing nested template", R"({"name": "a", "children": [{"template": "test/none"}]})",
       "template 'test/none' under 'a' does not exist"},
      {"unregistered method", R"({"name": "a", "components": [{"type": "Target"},
          {"type": "Button", "onClick": [{"target": "a", "method": "pong"}]}]})",
       "calls 'pong' on 'a', whose behaviours (Target, Button) register no such method"},
      {"binding to an object without behaviours", R"({"name": "a"}, {"name": "b", "components": [
          {"type": "Button", "onClick": [{"target": "a", "method": "ping"}]}]})",
       "whose behaviours (none)"},
      {"bad value", R"({"name": "a", "components": [{"type": "Target", "other": 7}]})", "has a bad value"},
      {"unknown object key", R"({"name": "a", "postion": [0, 0, 0]})", "object 'a' has an unknown key 'postion'"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    auto problems = sceneOf(r.objects);
    // Must be an ASSERT: it leaves the test before front() is called on an empty vector.
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.front().find(r.message), std::string::npos) << problems.front();
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // label passed to the check leads the message.
    EXPECT_EQ(problems.front().rfind("scene T: ", 0), 0u) << problems.front();
  }
  // A scene whose top level is an array rather than an object must be reported too, not pass as
  // one with no objects.
  EXPECT_FALSE(DataCheck::scene(*parseJson("[]"), "scene T").empty());
}

}  // namespace
}  // namespace gx
