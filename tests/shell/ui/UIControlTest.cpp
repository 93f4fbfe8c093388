// The UI root: first of a scene wins, it reads absent after a scene change, and kit operations need it.
#include "shell/ui/UIControl.h"

#include "shell/pools/Pools.h"
#include "shell/toasts/Toast.h"
#include "tests/shell/KitScene.h"

using namespace gravenix;

namespace {
// The tests make UI roots with the fixture's uiRoot() and read them back through UIControl's
// static instane and root(), so what is checked is the shared reference and not just the objects.
// The first three steps are claiming the place, keeping it against a second root and losing it
// with the scene. The kit operations are then run with no root at all, and the list lookups with
// indexes in and out of range.
class UIControlTest : public KitScene {};

// The builder adds nothing and reports success, so the new scene has no UI root until a test makes
// one.
gx::Scene& switchScene(const char* name) {
  // An empty scene stands in for the next scene file.
  gx::Engine::get().setSceneBuilder([](gx::Scene*, const std::string&) { return true; });
  EXPECT_TRUE(gx::Engine::get().loadSceneNow(name));
  return gx::Engine::get().activeScene();
}

// The walk visits the objects without stopping early, so the result is or-ed together and a later
// mismatch cannot clear a hit.
bool anyNamed(const std::string& name) {
  bool found = false;
  gx::Engine::get().forEachObject([&](gx::GameObject& g) { found = found || g.name() == name; });
  return found;
}
}  // namespace

TEST_F(UIControlTest, TheFirstRootOfASceneStaysTheRootWhileItLives) {
  gx::GameObject* first = uiRoot();
  gx::GameObject* second = uiRoot();
  ASSERT_NE(second->GetComponent<UIControl>(), nullptr);
  run(0.1f);
  EXPECT_EQ(UIControl::root(), first);
  // Going inactive and active again must not let the second root claim the place.
  second->SetActive(false);
  second->SetActive(true);
  EXPECT_EQ(UIControl::root(), first);
}

TEST_F(UIControlTest, AfterASceneChangeTheOldRootReadsAbsentAndTheNewOneTakesOver) {
  uiRoot();
  ASSERT_TRUE(UIControl::instane);
  switchScene("Next");
  EXPECT_FALSE(UIControl::instane);
  EXPECT_EQ(UIControl::root(), nullptr);
  gx::GameObject* fresh = uiRoot();
  EXPECT_EQ(UIControl::root(), fresh);
}

TEST_F(UIControlTest, KitOperationsWithoutARootShowNothing) {
  bus();
  pools();
  ASSERT_TRUE(Pools::instane);
  Toast::show("a");
  Toast::showToast2("b", gx::Color::white(), gx::Color::black(), 2);
  Toast::showToastTwoRow("c", "d", gx::Color::white(), gx::Color::white(), 2, true);
  Toast::showInfo({0, 0, 0}, 3);
  EventManager::TriggerEvent("EffectManager_TextCrit", gx::GameObject::create("target"), "hit", "1");
  for (const char* name : {"Toast", "toastInfo", "toastInfo (notpool)", "critText"})
    EXPECT_FALSE(anyNamed(name)) << name;
  // The pool lists are checked as well as the scene, so an operation cannot leave behind an entry
  // that was never shown.
  Pools& p = *Pools::instane;
  EXPECT_TRUE(p.UI_Toast.empty() && p.UI_ToastInfo.empty() && p.UI_CritText.empty());
}

TEST_F(UIControlTest, ListEntriesOutsideTheListsAreNullAndLogged) {
  auto* ui = uiRoot()->GetComponent<UIControl>();
  EXPECT_NE(ui->iconAt(8), nullptr);
  EXPECT_NE(ui->buttonBgAt(5), nullptr);
  EXPECT_EQ(ui->iconAt(-1), nullptr);
  EXPECT_EQ(ui->buttonBgAt(99), nullptr);
  EXPECT_TRUE(gx::Log::contains("buttonBgList has no entry 99"));
}
