// Nothing of the engine runs or is touched after its owner died, even when a hook destroys it at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/TypeRegistry.h"

using namespace gx;

namespace {

// Runs a chosen action from one chosen hook, and counts the hooks it hears.
class Hooked : public Component {
 public:
  std::string when;  // "Awake", "OnEnable" or "Start"
  std::function<void(Hooked&)> action;
  int starts = 0, updates = 0;
  void Awake() override { fire("Awake"); }
  void OnEnable() override { fire("OnEnable"); }
  void Start() override {
    ++starts;
    fire("Start");
  }
  void Update() override { ++updates; }

 private:
  void fire(const char* hook) {
    if (when == hook && action) action(*this);
  }
};

// A behaviour known to data files: on Awake it destroys, at once, the object its field points to.
class Demolisher : public Component {
 public:
  Ref<GameObject> victim;
  void Awake() override {
    if (GameObject* v = victim.get()) DestroyImmediate(v);
  }
};
GX_REGISTER(Demolisher) { t.field("victim", &Demolisher::victim); }

class ImmediateDestroyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    registerType<Demolisher>("Demolisher");
  }
  void TearDown() override {
    Engine::reset();
    installSceneFiles();
  }
  static void frame() { Engine::get().step(1.f / 60); }
};

}  // namespace

TEST_F(ImmediateDestroyTest, AStartThatDestroysAComponentStillWaitingForItsOwnStart) {
  // Both components wait in the same batch of starts; the first one's Start takes the second away.
  struct Case {
    const char* what;
    std::function<void(Hooked& killer, Hooked& victim)> kill;
  };
  const Case cases[] = {
      {"its object", [](Hooked&, Hooked& v) { DestroyImmediate(v.gameObject()); }},
      {"the component alone", [](Hooked&, Hooked& v) { Engine::get().destroyImmediate(&v); }},
      {"the whole scene", [](Hooked& k, Hooked&) { Engine::get().unloadScene(*k.gameObject()->scene()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::reset();
    Scene& level = Engine::get().createScene("Level");
    Engine::get().setActiveScene(level);
    auto* killer = GameObject::create("killer")->AddComponent<Hooked>();
    GameObject* target = GameObject::create("target");
    auto* victim = target->AddComponent<Hooked>();
    Ref<Hooked> victimRef(victim);
    killer->when = "Start";
    killer->action = [&c, victim](Hooked& self) { c.kill(self, *victim); };
    frame();
    EXPECT_FALSE(victimRef);
    frame();  // later frames run as usual
  }
}

TEST_F(ImmediateDestroyTest, WakingHooksThatDestroyTheirOwnComponent) {
  // Each hook destroys its own component at once; the engine must not finish waking it afterwards.
  struct Case {
    const char* what;
    const char* hook;
    bool byEnabling;  // woken by enabling the component rather than activating its object
  };
  const Case cases[] = {
      {"object activated, Awake", "Awake", false},
      {"object activated, OnEnable", "OnEnable", false},
      {"component enabled, OnEnable", "OnEnable", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::reset();
    GameObject* go = GameObject::create("sleeper");
    go->SetActive(false);
    auto* h = go->AddComponent<Hooked>();
    h->when = c.hook;
    h->action = [](Hooked& self) { Engine::get().destroyImmediate(&self); };
    Ref<Hooked> ref(h);
    if (c.byEnabling) {
      h->setEnabled(false);
      go->SetActive(true);
      ASSERT_TRUE(ref);
      h->setEnabled(true);
    } else {
      go->SetActive(true);
    }
    EXPECT_FALSE(ref);
    EXPECT_TRUE(go->components().empty());
    frame();
    frame();
  }
}

TEST_F(ImmediateDestroyTest, ASceneRootWhoseAwakeDestroysALaterRoot) {
  Json data = Json::parse(R"({"objects": [
      {"name": "first", "components": [{"type": "Demolisher", "victim": "second"}]},
      {"name": "second", "components": [{"type": "Demolisher"}]},
      {"name": "third"}]})");
  Scene& s = Engine::get().createScene("Built");
  ASSERT_TRUE(buildSceneFromData(s, data, "test scene"));
  std::vector<std::string> names;
  for (GameObject* g : s.GetRootGameObjects()) names.push_back(g->name());
  EXPECT_EQ(names, (std::vector<std::string>{"first", "third"}));
  EXPECT_TRUE(s.GetRootGameObjects().back()->activeSelf());
}

TEST_F(ImmediateDestroyTest, ACopyThatDestroysItselfWhileWakingIsReportedGone) {
  Prefab p;
  p.path = "test/doomed";
  p.data = Json::parse(R"({"name": "doomed", "components": [{"type": "Demolisher", "victim": "."}]})");
  EXPECT_EQ(Instantiate(p), nullptr);
  EXPECT_EQ(Instantiate(p, Vec3{1, 2, 0}, 0), nullptr);
  GameObject* live = GameObject::create("live");
  // Set after waking, so only the copies destroy themselves; inside the copied tree, so each copy's
  // points to that copy.
  live->AddComponent<Demolisher>()->victim = live;
  EXPECT_EQ(Instantiate(live), nullptr);
  EXPECT_EQ(Instantiate(live, Vec3{}, 0), nullptr);
  EXPECT_EQ(Engine::get().activeScene().GetRootGameObjects().size(), 1u);
}

TEST_F(ImmediateDestroyTest, AsyncLoadAnswersOnlyAnOwnerThatSurvivedIt) {
  Engine::get().setSceneBuilder([](Scene*, const std::string&) { return true; });
  Engine::get().createScene("Menu");
  struct Listener {
    Hooked* owner;
    int heard = 0;
  };
  // One owner lives in the scene that a single load unloads, the other is kept across loads.
  Listener inMenu{GameObject::create("menu")->AddComponent<Hooked>()};
  GameObject* keeper = GameObject::create("keeper");
  DontDestroyOnLoad(keeper);
  Listener kept{keeper->AddComponent<Hooked>()};
  for (Listener* l : {&inMenu, &kept}) {
    auto op = Engine::get().loadSceneAsync("Level");
    op->onCompleted(*l->owner, [l] {
      l->owner->starts = 0;  // what a real listener does: it touches its owner
      ++l->heard;
    });
  }
  frame();
  EXPECT_EQ(inMenu.heard, 0);
  EXPECT_EQ(kept.heard, 1);
}
