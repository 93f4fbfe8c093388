// Shrinking buttons and switches: 90 % of their own resting size while held, on real time, back on release or focus
// loss.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Instantiate.h"
#include "engine/core/Json.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/widgets/ShrinkButton.h"
#include "shell/widgets/ShrinkToggleButton.h"
#include "tests/engine/ui/UiScene.h"
#include "tests/shell/KitScene.h"

using namespace gravenix;

namespace {

// Each case describes one control, a button or a switch, with its resting scale and the scale
// expected while held. ShrinkTest::make builds it on a fresh UI scene, and the tests then press
// and release it with injected pointer input or take the application's focus away. Both kinds
// report to the same changes counter, so one test body serves them. The last test is separate and
// loads the controls' fields from prefab data.
struct ShrinkCase {
  const char* name;
  bool toggle;
  float startScale;
  float pressed;
};

class ShrinkTest : public KitScene, public ::testing::WithParamInterface<ShrinkCase> {
 protected:
  gx::GameObject* make(const ShrinkCase& c) {
    gx::GameObject* canvas = gx::testing::freshUiScene();
    gx::GameObject* b = gx::GameObject::create("btn", canvas);
    b->AddComponent<gx::RectTransform>()->sizeDelta = {200, 200};
    b->AddComponent<gx::Image>();
    if (c.toggle) {
      auto* t = b->AddComponent<ShrinkToggleButton>();
      t->onValueChanged.addListener(*t, [this](bool) { ++changes; });
    } else {
      auto* button = b->AddComponent<ShrinkButton>();
      button->onClick.addListener(*button, [this] { ++changes; });
    }
    // The scale is set before the first frame, so the control meets its resting size from the
    // start and not a scale of 1.
    b->transform().setLocalScale({c.startScale, c.startScale, 1});
    frame();
    return b;
  }
  int changes = 0;
};

TEST_P(ShrinkTest, PressesToNinetyPercentAndReturnsEvenWhileGameTimeIsStopped) {
  const ShrinkCase& c = GetParam();
  gx::GameObject* b = make(c);
  // Game time stands still from here, so the shrink and the return can only finish if they run on
  // real time.
  gx::Time::setTimeScale(0);
  // The point has to lie over the control that make() placed, or nothing is pressed.
  gx::Input::injectPointer({360, 640}, true);
  run(0.2f);
  EXPECT_NEAR(b->transform().localScale().x, c.pressed, 1e-4f);
  EXPECT_NEAR(b->transform().localScale().y, c.pressed, 1e-4f);
  // The release happens at the same point, still over the control, which is what makes it count as
  // a click or a flip.
  gx::Input::injectPointer({360, 640}, false);
  run(0.2f);
  EXPECT_NEAR(b->transform().localScale().x, c.startScale, 1e-4f);
  // Still a working control: the release over it clicked or flipped it.
  EXPECT_EQ(changes, 1);
}

TEST_P(ShrinkTest, LosingFocusWhileHeldRestoresTheRestingSize) {
  const ShrinkCase& c = GetParam();
  gx::GameObject* b = make(c);
  gx::Input::injectPointer({360, 640}, true);
  run(0.2f);
  // The pointer is still down here, so the return comes from the loss of focus and not from a
  // release.
  gx::Engine::get().sendApplicationFocus(false);
  run(0.1f);
  // Halfway through the slower 0.2 s return.
  float mid = b->transform().localScale().x;
  // Strictly between the two sizes: for a resting scale of 1, above 0.901 and below 0.999. A jump
  // straight back would fail.
  EXPECT_GT(mid, c.pressed + 1e-3f);
  EXPECT_LT(mid, c.startScale - 1e-3f);
  // Together with the 0.1 s above this makes 0.25 s, past the end of the 0.2 s return.
  run(0.15f);
  EXPECT_NEAR(b->transform().localScale().x, c.startScale, 1e-4f);
  // Gaining focus again changes nothing.
  gx::Engine::get().sendApplicationFocus(true);
  run(0.2f);
  EXPECT_NEAR(b->transform().localScale().x, c.startScale, 1e-4f);
}

// The pressed scale is 0.9 times the resting one, so a control resting at 2 goes to 1.8 and not to
// 0.9.
const ShrinkCase kShrinkCases[] = {
    {"ButtonAtOne", false, 1, 0.9f},
    {"ButtonAtTwo", false, 2, 1.8f},
    {"SwitchAtOne", true, 1, 0.9f},
    {"SwitchAtTwo", true, 2, 1.8f},
};
INSTANTIATE_TEST_SUITE_P(Cases, ShrinkTest, ::testing::ValuesIn(kShrinkCases),
                         [](const ::testing::TestParamInfo<ShrinkCase>& i) { return std::string(i.param.name); });

// This test has no fixture, so it resets the engine itself before and after.
TEST(ShrinkData, ShrinkButtonsReadTheButtonFieldsAndAnswerClickFromData) {
  gx::Engine::reset();
  auto j = gx::Json::parse(R"({"name": "b", "components": [{"type": "RectTransform"}, {"type": "Image"},
      {"type": "ShrinkButton", "interactable": false, "pressScale": 0.5}]})");
  gx::Prefab p;
  p.data = j;
  gx::GameObject* go = gx::Instantiate(p);
  auto* b = go->GetComponent<ShrinkButton>();
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->interactable);
  EXPECT_FLOAT_EQ(b->pressScale, 0.5f);
  // Data names methods by string, so the lookup has to find Click and Toggle under the shrinking
  // types' own names.
  EXPECT_NE(gx::TypeRegistry::get().findMethod("ShrinkButton", "Click"), nullptr);
  EXPECT_NE(gx::TypeRegistry::get().findMethod("ShrinkToggleButton", "Toggle"), nullptr);
  gx::Engine::reset();
}

}  // namespace
