// The wobble's three wave forms around the rest placement taken at creation, on unscaled time.
#include "shell/anim/LinearAnimatior.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/shell/KitScene.h"

using namespace gravenix;

class LinearAnimatiorTest : public KitScene {};

TEST_F(LinearAnimatiorTest, EachAxisFollowsItsOwnFormAroundTheRestValues) {
  gx::GameObject* go = gx::GameObject::create("wobble");
  go->transform().setLocalPosition({2, -1, 0.5f});
  go->transform().setLocalRotation(10);
  go->transform().setLocalScale({1.5f, 0.5f, 1});
  auto* a = go->AddComponent<LinearAnimatior>();
  EXPECT_FLOAT_EQ(a->posXoffset, 2);
  EXPECT_FLOAT_EQ(a->posYoffset, -1);
  EXPECT_FLOAT_EQ(a->rotZoffset, 10);
  EXPECT_FLOAT_EQ(a->sizeXoffset, 1.5f);
  EXPECT_FLOAT_EQ(a->sizeYoffset, 0.5f);
  a->rotZ = a->sizeX = a->sizeY = a->posX = a->posY = true;
  a->rotZampl = 5, a->rotZfreq = 2, a->rotZphase = 0.3f, a->rotZvelocity = 4;
  a->sizeXampl = 0.1f, a->sizeXfreq = 3, a->sizeXphase = 0.2f;
  a->sizeYampl = 0.2f, a->sizeYfreq = 1, a->sizeYphase = 1;
  a->posXampl = 0.5f, a->posXfreq = 2;
  a->posYampl = 0.25f, a->posYfreq = 4;
  // Game time stopped: the wobble goes on.
  gx::Time::setTimeScale(0);
  run(0.5f);
  // Other code moves the object; the animated axes are written over, the rest is kept.
  go->transform().setLocalPosition({9, 9, 3});
  frame();
  // The waves step at a fixed rate, so t is the last step reached.
  float t = std::floor(gx::Time::unscaledTime() * LinearAnimatior::kStepsPerSecond + 1e-3f) /
            LinearAnimatior::kStepsPerSecond;
  ASSERT_GT(t, 0.4f);
  gx::Transform& tr = go->transform();
  EXPECT_NEAR(tr.localRotation(), 10 + 5 * std::sin(2 * (0.3f + t)) + 4 * t, 1e-3f);
  EXPECT_NEAR(tr.localScale().x, 1.5f + 0.1f * std::sin(0.2f + 3 * t), 1e-4f);
  EXPECT_NEAR(tr.localScale().y, 0.5f + 0.2f * std::sin(1 + 1 * t), 1e-4f);
  EXPECT_NEAR(tr.localPosition().x, 2 + 0.5f * std::sin(2 * t), 1e-4f);
  EXPECT_NEAR(tr.localPosition().y, -1 + 0.25f * std::sin(4 * t), 1e-4f);
  EXPECT_FLOAT_EQ(tr.localPosition().z, 3);
}

TEST_F(LinearAnimatiorTest, AxesThatAreOffAreLeftAlone) {
  gx::GameObject* go = gx::GameObject::create("still");
  auto* a = go->AddComponent<LinearAnimatior>();
  a->sizeX = true;
  a->sizeXampl = 0.5f, a->sizeXfreq = 1;
  run(0.3f);
  go->transform().setLocalPosition({4, 5, 0});
  go->transform().setLocalRotation(30);
  frame();
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 4);
  EXPECT_FLOAT_EQ(go->transform().localRotation(), 30);
  EXPECT_FLOAT_EQ(go->transform().localScale().y, 1);
  EXPECT_NE(go->transform().localScale().x, 1);
}

TEST_F(LinearAnimatiorTest, TheWavesStepThirtyTimesASecond) {
  // At 60 frames a second each place is shown for two frames, and no step is skipped.
  gx::GameObject* go = gx::GameObject::create("breathing");
  auto* a = go->AddComponent<LinearAnimatior>();
  a->rotZ = true;
  a->rotZampl = 1.5f, a->rotZfreq = 1.1f;
  std::vector<float> seen;
  for (int i = 0; i < 61; ++i) {
    frame();
    seen.push_back(go->transform().localRotation());
  }
  int changes = 0;
  for (size_t i = 1; i < seen.size(); ++i) changes += seen[i] != seen[i - 1];
  EXPECT_GE(changes, 29);
  EXPECT_LE(changes, 31);
  for (size_t i = 2; i < seen.size(); ++i) EXPECT_FALSE(seen[i] != seen[i - 1] && seen[i - 1] != seen[i - 2]) << i;
}
