// The two self-destroying timers and the switch icon.
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "shell/widgets/DelayToDestroyOnStart.h"
#include "shell/widgets/DestroyOnInvibility.h"
#include "shell/widgets/ToggleControl.h"
#include "tests/shell/KitScene.h"

using namespace gravenix;

// The timer tests create an object, hold it through a gx::Ref and run time to either side of the
// delay to see when it goes. The icon test calls onChecked directly and compares the sprite the
// image ends up with.
class SelfDestroyTest : public KitScene {};

TEST_F(SelfDestroyTest, DelayToDestroyOnStartRemovesItsObjectAfterTime) {
  gx::GameObject* go = gx::GameObject::create("spark");
  go->AddComponent<DelayToDestroyOnStart>()->time = 0.5f;
  // The Ref turns false once the object is gone, so it can be asked after the raw pointer has
  // become useless.
  gx::Ref<gx::GameObject> ref(go);
  run(0.4f);
  EXPECT_TRUE(ref);
  run(0.2f);
  EXPECT_FALSE(ref);
}

TEST_F(SelfDestroyTest, DestroyOnInvibilityAtOnceOrAfterItsTime) {
  struct Case {
    const char* name;
    float time;
    bool aliveAfterAFrame;
  } cases[] = {{"no delay", 0, false}, {"with a delay", 0.5f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gx::GameObject* go = gx::GameObject::create("car");
    auto* d = go->AddComponent<DestroyOnInvibility>();
    d->time = c.time;
    gx::Ref<gx::GameObject> ref(go);
    // The callback is called by hand, so the test needs no camera for the object to leave.
    d->OnBecameInvisible();
    frame();
    EXPECT_EQ(static_cast<bool>(ref), c.aliveAfterAFrame);
    // With a delay of 0.5 s this runs 0.6 s; with none the object has already gone.
    run(c.time + 0.1f);
    EXPECT_FALSE(ref);
  }
}

TEST_F(SelfDestroyTest, ToggleControlShowsTheIconOfTheSwitchState) {
  gx::GameObject* go = gx::GameObject::create("switch");
  auto* img = go->AddComponent<gx::Image>();
  auto* c = go->AddComponent<ToggleControl>();
  c->label = img;
  c->iconOn = std::make_shared<gx::Sprite>();
  c->iconOff = std::make_shared<gx::Sprite>();
  // The second true checks that the on icon comes back after the off icon.
  for (bool on : {true, false, true}) {
    c->onChecked(on);
    EXPECT_EQ(img->sprite, on ? c->iconOn : c->iconOff);
  }
}
