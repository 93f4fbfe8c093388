// Tests for switches: flipping on tap, handlers told the new value, check graphic, groups.
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiScene.h"

namespace gx {
namespace {

// Taps switches in a fresh scene and checks their value, their check graphic, their listeners and
// the rule a group puts on them. Each test builds its switches with makeToggle at a horizontal
// offset from the centre, and tap takes the same offset, so the two must agree for a tap to hit. A
// tap takes two frames, one with the pointer down and one with it up.
class ToggleTest : public ::testing::Test {
 protected:
  void SetUp() override { canvas = testing::freshUiScene(); }
  Toggle* makeToggle(const std::string& name, float x) {
    GameObject* g = GameObject::create(name, canvas);
    auto* rt = g->AddComponent<RectTransform>();
    rt->sizeDelta = {100, 100};
    rt->setAnchoredPosition({x, 0});
    g->AddComponent<Image>();
    GameObject* check = GameObject::create("check", g);
    check->AddComponent<RectTransform>();
    auto* t = g->AddComponent<Toggle>();
    t->graphic = check->AddComponent<Image>();
    return t;
  }
  // Listeners capture the fixture; nothing may call them once it is gone.
  void TearDown() override { Engine::reset(); }
  static void step() { Engine::get().step(1.f / 60); }
  static void tap(float x) {
    Input::injectPointer({360 + x, 640}, true);
    step();
    Input::injectPointer({360 + x, 640}, false);
    step();
  }
  GameObject* canvas = nullptr;
};

TEST_F(ToggleTest, TapFlipsAndTellsTheHandler) {
  Toggle* sound = makeToggle("sound", 0);
  std::vector<bool> heard;
  sound->onValueChanged.addListener(*canvas, [&](bool on) { heard.push_back(on); });
  // The graphic is looked at after a frame has run, with the switch still off.
  step();
  EXPECT_FALSE(sound->graphic->enabled());
  tap(0);
  EXPECT_TRUE(sound->isOn);
  EXPECT_TRUE(sound->graphic->enabled());
  tap(0);
  EXPECT_FALSE(sound->isOn);
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, SettingWithoutNotifyIsSilentAndSameValueIsNoChange) {
  Toggle* t = makeToggle("music", 0);
  int calls = 0;
  t->onValueChanged.addListener(*canvas, [&](bool) { ++calls; });
  // The value really changes here but the listener is not told; the next call may notify but
  // repeats the same value, so the count stays at 0.
  t->setIsOn(true, false);
  t->setIsOn(true);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(t->graphic->enabled());
  t->setIsOn(false);
  EXPECT_EQ(calls, 1);
}

TEST_F(ToggleTest, GroupKeepsOneOn) {
  GameObject* tabs = GameObject::create("tabs", canvas);
  auto* group = tabs->AddComponent<ToggleGroup>();
  Toggle* a = makeToggle("a", -200);
  Toggle* b = makeToggle("b", 200);
  a->group = group;
  b->group = group;
  a->setIsOn(true);
  // The group is assigned after the toggles were created, so OnEnable is called by hand once the
  // field is set.
  a->OnEnable();
  b->OnEnable();
  step();
  tap(200);
  EXPECT_TRUE(b->isOn);
  EXPECT_FALSE(a->isOn);
  tap(200);  // the one that is on stays on
  EXPECT_TRUE(b->isOn);
  EXPECT_EQ(group->activeToggle(), b);
  // The same tap that left b on a moment ago now turns it off, and the group ends with none on.
  group->allowSwitchOff = true;
  tap(200);
  EXPECT_FALSE(group->anyTogglesOn());
}

TEST_F(ToggleTest, NotInteractableDoesNotFlip) {
  Toggle* t = makeToggle("locked", 0);
  t->interactable = false;
  step();
  tap(0);
  EXPECT_FALSE(t->isOn);
}

}  // namespace
}  // namespace gx
