// Tests for particle systems on game time: bursts, streams, lifetimes, stop/clear, caps, gravity, seeding.
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace gx {
namespace {

// Runs particle systems through whole engine steps of 1/60 second and checks counts, play state
// and bounds at chosen moments. make() gives every test the same base: a burst of 12, a lifetime
// of half a second and a duration of one second. Tests that need other settings pass false, change
// the fields and then call Play() themselves. The random seed is fixed in SetUp, so results repeat
// from run to run.
class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    Random::seed(5);
  }
  ParticleSystem* make(bool playOnAwake = true) {
    GameObject* g = GameObject::create("fx");
    // The object is inactive while the component is added and set up, so play on awake starts at
    // the SetActive(true) below, with these values and not the defaults.
    g->SetActive(false);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->startLifetime = {0.5f, 0.5f};
    ps->duration = 1;
    ps->burstCount = 12;
    g->SetActive(true);
    return ps;
  }
  static void run(float seconds) {
    // Adding a half rounds to the nearest whole step, so 0.4 seconds is 24 steps even if the float
    // product falls just short.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Engine::get().step(1.f / 60);
  }
};

TEST_F(ParticleSystemTest, BurstThenLifetimeEndsPlay) {
  ParticleSystem* ps = make();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 12);
  run(0.4f);
  EXPECT_EQ(ps->particleCount(), 12);
  // Game time is now 0.6, past the lifetime of 0.5; the next run takes it to 1.1, past the
  // duration.
  run(0.2f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isEmitting());  // the one-second duration is not over
  run(0.5f);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, StreamEmitsAtItsRateAndLoopsBurstAgain) {
  ParticleSystem* ps = make(false);
  ps->burstCount = 0;
  ps->emissionRate = 20;
  ps->startLifetime = {10, 10};
  ps->looping = true;
  ps->Play();
  run(0.5f);
  EXPECT_NEAR(ps->particleCount(), 10, 1);
  ps->burstCount = 30;
  run(0.55f);  // crosses the end of the first loop
  // After 1.05 seconds the stream has given 20 * 1.05 = 21, and the loop's end at one second adds
  // the new burst of 30. The lifetime of 10 seconds means none have died.
  EXPECT_NEAR(ps->particleCount(), 21 + 30, 1);
  EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveClearRemovesThem) {
  ParticleSystem* ps = make();
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 12);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  run(0.1f);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, HidingClearsAndShowingReplays) {
  ParticleSystem* ps = make();
  ps->gameObject()->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->gameObject()->SetActive(true);
  EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
  ParticleSystem* ps = make(false);
  ps->maxParticles = 5;
  ps->burstCount = 50;
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 5);
  ps->maxParticles = -1;  // nonsense from data emits nothing rather than crashing
  // The five particles from before must go first, or the count of zero below could not be
  // expected.
  ps->Clear();
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, GravityPullsDownAndGameTimeScaleApplies) {
  ParticleSystem* ps = make(false);
  ps->startSpeed = {0, 0};
  ps->gravityModifier = 1;
  ps->startLifetime = {5, 5};
  ps->Play();
  run(0.5f);
  Bounds b;
  ASSERT_TRUE(ps->worldBounds(b));
  // Fall from rest is g * t * t / 2, about 1.23 units after half a second; the tolerance allows
  // for moving in steps.
  EXPECT_NEAR(b.center().y, -0.5f * 9.81f * 0.25f, 0.1f);
  Time::setTimeScale(0);
  run(0.5f);
  Bounds still;
  ps->worldBounds(still);
  EXPECT_EQ(still.center().y, b.center().y);
  Time::setTimeScale(1);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
  // Each call starts again from an empty engine and seeds before anything is created, so no
  // earlier random draws leak in. The bounds stand in for all particle positions, and the run of
  // 0.25 seconds ends before any of them die.
  auto fingerprint = [this](std::uint64_t seed) {
    Engine::reset();
    Random::seed(seed);
    ParticleSystem* ps = make(false);
    ps->shape = ParticleShape::Cone;
    ps->startSpeed = {1, 4};
    ps->Play();
    run(0.25f);
    Bounds b;
    ps->worldBounds(b);
    return std::vector<float>{b.min.x, b.min.y, b.max.x, b.max.y};
  };
  EXPECT_EQ(fingerprint(42), fingerprint(42));
  // Guards against a system that ignores the random source, which would pass the check above.
  EXPECT_NE(fingerprint(42), fingerprint(43));
}

TEST_F(ParticleSystemTest, ConeEmitsUpwardsAroundTheObjectsUp) {
  ParticleSystem* ps = make(false);
  ps->shape = ParticleShape::Cone;
  ps->angle = 10;
  ps->radius = 0;
  ps->startSpeed = {2, 2};
  ps->Play();
  run(0.25f);
  Bounds b;
  ASSERT_TRUE(ps->worldBounds(b));
  // At speed 2 a particle covers 0.5 units in this time. Tilted by 10 degrees it still rises about
  // 0.49 and strays about 0.09 sideways, so both limits leave room.
  EXPECT_GT(b.min.y, 0.2f);
  EXPECT_LT(std::abs(b.center().x), 0.15f);
}

}  // namespace
}  // namespace gx
