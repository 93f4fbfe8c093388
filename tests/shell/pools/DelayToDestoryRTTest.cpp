// The real-time countdown: deactivate-only on pooled entries, destroy otherwise, cancel and restart.
#include "shell/pools/DelayToDestoryRT.h"

#include "shell/pools/EffectManager.h"
#include "shell/pools/Pools.h"
#include "tests/shell/KitScene.h"

using namespace gravenix;

namespace {
// Each test puts a countdown on an object, activates the object, then plays time with run and
// checks its state on both sides of the deadline. A pooled entry is expected to be inactive
// afterwards and usable again, while other objects are expected to be gone. The touch effect test
// reaches the countdown through the kit's pools instead, and checks that the same entry comes back
// on the next tap.
class DelayToDestoryRTTest : public KitScene {
 protected:
  static DelayToDestoryRT* countdown(float time, bool deactivateOnly) {
    auto* go = gx::GameObject::create("timed");
    // Inactive before the component is added, so the delay cannot start on default fields; the
    // test's own SetActive(true) starts it.
    go->SetActive(false);
    auto* d = go->AddComponent<DelayToDestoryRT>();
    d->time = time;
    d->isDeactiveOnly = deactivateOnly;
    return d;
  }
};
}  // namespace

TEST_F(DelayToDestoryRTTest, APooledEntryGoesIdleAfterEachActivationOnRealTimeWhileTheGameIsStopped) {
  gx::GameObject* go = countdown(0.5f, true)->gameObject();
  gx::Time::setTimeScale(0);
  for (int round = 0; round < 3; ++round) {
    go->SetActive(true);
    // 0.4 s is short of the 0.5 s delay, and a further 0.15 s makes 0.55 s, just past it.
    // Repeating this shows that an activation gets a full delay again.
    run(0.4f);
    EXPECT_TRUE(go->activeSelf()) << round;
    run(0.15f);
    EXPECT_FALSE(go->activeSelf()) << round;
  }
}

TEST_F(DelayToDestoryRTTest, WithoutDeactivateOnlyTheObjectIsDestroyed) {
  gx::Ref<gx::GameObject> go(countdown(0.3f, false)->gameObject());
  go->SetActive(true);
  run(0.4f);
  EXPECT_FALSE(go);
}

TEST_F(DelayToDestoryRTTest, DisablingCancelsAndResetDelayStartsAfresh) {
  DelayToDestoryRT* d = countdown(0.5f, true);
  gx::GameObject* go = d->gameObject();
  go->SetActive(true);
  run(0.3f);
  d->setEnabled(false);
  // 0.3 s had already run, so a countdown that merely carried on would have ended in this wait.
  run(0.5f);
  EXPECT_TRUE(go->activeSelf());
  d->setEnabled(true);
  run(0.3f);
  d->ResetDelay();
  // Enabling began a new delay, and ResetDelay restarts it after 0.3 s. Now 0.7 s have passed
  // since enabling but only 0.4 s since the reset, so the object is still active.
  run(0.4f);
  EXPECT_TRUE(go->activeSelf());
  run(0.15f);
  EXPECT_FALSE(go->activeSelf());
  d->ResetDelay();  // on an inactive object: nothing to run, nothing to break
  run(1);
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(DelayToDestoryRTTest, AnUnusableTimeCountsAsZeroAndIsLogged) {
  gx::GameObject* go = countdown(-2, true)->gameObject();
  go->SetActive(true);
  frame();
  EXPECT_FALSE(go->activeSelf());
  EXPECT_TRUE(gx::Log::contains("is not usable"));
}

TEST_F(DelayToDestoryRTTest, TheTouchEffectIsPlacedNearTheObjectAndReturnsToItsPool) {
  kit();
  auto* effects = Pools::instane->GetComponent<EffectManager>();
  auto* tap = gx::GameObject::create("tap");
  tap->transform().setPosition({-1, 3, 0});
  gx::Time::setTimeScale(0);
  effects->EffectManager_TouchEffect(tap, std::nullopt, std::nullopt);
  ASSERT_FALSE(Pools::instane->touchEffectList.empty());
  gx::GameObject* spark = Pools::instane->touchEffectList.front().get();
  EXPECT_TRUE(spark->activeSelf());
  EXPECT_EQ(spark->name(), "touchEffect");
  EXPECT_NEAR(spark->transform().position().x, -1, 0.5f + 1e-4f);
  // The height is exact, 3 + 0.5 = 3.5, while x may differ from the tap's -1 by up to 0.5 on
  // either side.
  EXPECT_FLOAT_EQ(spark->transform().position().y, 3.5f);
  run(1);
  EXPECT_FALSE(spark->activeSelf());
  effects->EffectManager_TouchEffect(tap, "ignored", "ignored");
  EXPECT_EQ(Pools::instane->touchEffectList.front().get(), spark);
  EXPECT_TRUE(spark->activeSelf());
}
