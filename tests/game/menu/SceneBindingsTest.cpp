// Every button and switch in the shipped scenes calls a method its target registered, on an object that exists.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Toggle.h"
#include "tests/game/menu/MenuFixture.h"

using namespace gravenix;

namespace {

class SceneBindingsTest : public gravenix::testing::MenuFixture {};

// Methods whose argument is the name of the pressed control, looked up in the scene.
const std::set<std::string> kTakesAControlName{"OnClick", "OnToggle", "selectDifficulty", "buttonHandler",
                                               "clickLevel"};

bool someoneKnows(gx::GameObject& target, const std::string& method) {
  for (auto& c : target.components()) {
    const std::string type = gx::TypeRegistry::get().nameOf(*c);
    if (!type.empty() && gx::TypeRegistry::get().findMethod(type, method)) return true;
  }
  return false;
}

TEST_F(SceneBindingsTest, EveryBindingReachesARegisteredMethod) {
  std::vector<std::string> scenes;
  for (auto& f : std::filesystem::directory_iterator(std::filesystem::path(GRAVENIX_ASSETS) / "scenes"))
    if (f.path().extension() == ".json") scenes.push_back(f.path().stem().string());
  ASSERT_GE(scenes.size(), 4u);
  int checked = 0;
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    SetUp();
    ASSERT_TRUE(gx::Engine::get().loadSceneNow(scene));
    gx::Engine::get().forEachObject([&](gx::GameObject& g) {
      std::vector<const gx::MessageBinding*> bindings;
      if (auto* b = g.GetComponent<gx::Button>())
        for (auto& m : b->onClick.persistent) bindings.push_back(&m);
      if (auto* t = g.GetComponent<gx::Toggle>())
        for (auto& m : t->onValueChanged.persistent) bindings.push_back(&m);
      for (const gx::MessageBinding* m : bindings) {
        SCOPED_TRACE(g.name() + " -> " + m->method);
        ++checked;
        gx::GameObject* target = m->target.get();
        ASSERT_TRUE(target) << "the binding's target path does not resolve";
        EXPECT_TRUE(someoneKnows(*target, m->method)) << "no behaviour of '" << target->name() << "' has it";
        if (kTakesAControlName.count(m->method)) {
          EXPECT_TRUE(gx::GameObject::Find(m->arg)) << m->arg;
        }
      }
    });
  }
  EXPECT_GT(checked, 20);
}

}  // namespace
