// Decorations come to rest a settling second after a dialog stands over them and go on from there once it goes.
#include "shell/anim/DecorHold.h"

#include <gtest/gtest.h>

#include "engine/tween/FluentTween.h"
#include "shell/anim/LinearAnimatior.h"
#include "shell/dialogs/DialogSteps.h"
#include "tests/shell/KitScene.h"

using namespace gravenix;

class DecorHoldTest : public KitScene {
 protected:
  // A decoration walking 10 units in 10 s, and a control beside it moving the same way unmarked.
  void SetUp() override {
    KitScene::SetUp();
    car = gx::GameObject::create("car");
    DecorHold::mark(car);
    gx::DOMoveX(car, 10, 10).SetEase(gx::Ease::Linear);
    other = gx::GameObject::create("other");
    gx::DOMoveX(other, 10, 10).SetEase(gx::Ease::Linear);
  }
  float carX() const { return car->transform().position().x; }
  gx::GameObject* car = nullptr;
  gx::GameObject* other = nullptr;
};

TEST_F(DecorHoldTest, AMarkedTweenStopsAfterTheSettlingTimeAndGoesOnFromThereOnRelease) {
  run(1);
  gx::GameObject* dialog = gx::GameObject::create("dialog");
  DecorHold::hold(*dialog);
  DecorHold::hold(*dialog);  // one owner, one hold
  run(0.5f);
  EXPECT_FALSE(DecorHold::held());
  EXPECT_GT(carX(), 1.4f) << "still moving while the dialog settles";
  run(0.6f);
  ASSERT_TRUE(DecorHold::held());
  float stopped = carX();
  run(3);
  EXPECT_FLOAT_EQ(carX(), stopped);
  EXPECT_GT(other->transform().position().x, 5) << "what is not a decoration keeps going";
  DecorHold::release(*dialog);
  frame();
  EXPECT_FALSE(DecorHold::held());
  EXPECT_NEAR(carX(), stopped, 0.05f) << "no jump on release";
  run(1);
  EXPECT_NEAR(carX(), stopped + 1, 0.05f);
}

TEST_F(DecorHoldTest, TheHoldEndsWithItsOwnerAndLastsWhileAnyOwnerStands) {
  gx::GameObject* first = gx::GameObject::create("first");
  gx::GameObject* second = gx::GameObject::create("second");
  DecorHold::hold(*first);
  DecorHold::hold(*second);
  run(1.2f);
  ASSERT_TRUE(DecorHold::held());
  gx::Destroy(first);  // gone without a release, as a scene load takes a dialog
  run(0.2f);
  EXPECT_TRUE(DecorHold::held()) << "the second dialog still stands";
  float stopped = carX();
  DecorHold::release(*second);
  run(0.5f);
  EXPECT_FALSE(DecorHold::held());
  EXPECT_GT(carX(), stopped + 0.4f);
}

TEST_F(DecorHoldTest, ADecorationMarkedWhileHeldStopsToo) {
  gx::GameObject* dialog = gx::GameObject::create("dialog");
  DecorHold::hold(*dialog);
  run(1.1f);
  gx::GameObject* late = gx::GameObject::create("late");
  DecorHold::mark(late);
  gx::DOMoveX(late, 10, 10).SetEase(gx::Ease::Linear);
  run(1);
  EXPECT_LT(late->transform().position().x, 0.05f);
}

TEST_F(DecorHoldTest, AKitDialogHoldsFromItsOpeningToItsFadeOut) {
  kit();
  gx::GameObject* dialog = DialogSteps::open("Pelmora/DialogPause", "Held", DialogSteps::Place::RootOrigin, false);
  ASSERT_NE(dialog, nullptr);
  run(1.2f);
  EXPECT_TRUE(DecorHold::held());
  DialogSteps::fadeOutAndDestroy(dialog);
  frame();
  frame();
  EXPECT_FALSE(DecorHold::held()) << "the street goes on as the dialog fades";
}

TEST_F(DecorHoldTest, TheWobbleRestsUnderADialogAndResumesAtTheSamePhase) {
  gx::GameObject* go = gx::GameObject::create("title");
  auto* a = go->AddComponent<LinearAnimatior>();
  a->rotZ = true;
  a->rotZampl = 5, a->rotZfreq = 2;
  run(0.5f);
  gx::GameObject* dialog = gx::GameObject::create("dialog");
  DecorHold::hold(*dialog);
  run(1.05f);
  ASSERT_TRUE(DecorHold::held());
  float rest = go->transform().localRotation();
  run(2);
  EXPECT_FLOAT_EQ(go->transform().localRotation(), rest);
  DecorHold::release(*dialog);
  frame();
  // One 30 Hz step at most from where it stopped, not the two seconds spent under the dialog.
  EXPECT_NEAR(go->transform().localRotation(), rest, 5 * 2 * (1.f / 30) + 1e-3f);
}
