// Force, impulse, drag and gravity integration over fixed steps, and constant forces in any component order.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace gx;

namespace {

// Checks how Rigidbody2D turns forces, drag, gravity and torque into motion, with expected values
// computed from the 0.02 second fixed step. A test adds components to one object, runs whole fixed
// steps through the engine and compares velocity and position. SetUp resets the engine and creates
// that object anew, and tests that loop over cases call it again so that no case inherits
// components or motion.
class Rigidbody2DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    Log::take();
    go = GameObject::create("leaf");
  }
  // One frame per fixed step, so each frame runs exactly one.
  void fixedSteps(int n) {
    for (int i = 0; i < n; ++i) Engine::get().step(Time::fixedDeltaTime());
  }
  GameObject* go = nullptr;
};

}  // namespace

TEST_F(Rigidbody2DTest, ConstantForceIntegratesVelocityThenPosition) {
  // a = F / m = 2; after n steps v = n a dt and x = a dt^2 n (n + 1) / 2 (velocity is updated first).
  struct Case {
    bool forceFirst;
  };
  // Both orders are run because the constant force must find its body even when the body is added
  // after it.
  for (Case c : {Case{true}, Case{false}}) {
    SetUp();
    Rigidbody2D* body = nullptr;
    if (c.forceFirst) go->AddComponent<ConstantForce2D>()->force = {4, 0};
    body = go->AddComponent<Rigidbody2D>();
    if (!c.forceFirst) go->AddComponent<ConstantForce2D>()->force = {4, 0};
    body->mass = 2;
    fixedSteps(50);
    // 50 steps of 0.02 are one second, so v = 2.
    EXPECT_NEAR(body->velocity.x, 2, 1e-4f) << "force component first " << c.forceFirst;
    // 2 * 0.0004 * 1275 = 1.02, not the 1 of exact motion; updating position before velocity would
    // give 0.98.
    EXPECT_NEAR(go->transform().position().x, 2 * 0.02f * 0.02f * 50 * 51 / 2, 1e-4f);
    EXPECT_EQ(go->transform().position().y, 0);
  }
}

TEST_F(Rigidbody2DTest, ForceIsSpreadOverOneStepImpulseIsInstant) {
  auto* body = go->AddComponent<Rigidbody2D>();
  body->mass = 4;
  body->AddForce({8, 0});
  body->AddForce({0, 2}, ForceMode2D::Impulse);
  // The impulse acts at once, 2 / 4 = 0.5, while the plain force still waits for the next step and
  // leaves x at 0.
  EXPECT_EQ(body->velocity, (Vec2{0, 0.5f}));
  fixedSteps(1);
  EXPECT_NEAR(body->velocity.x, 8 / 4.f * 0.02f, 1e-6f);
  fixedSteps(1);  // a plain force lasts one step only
  EXPECT_NEAR(body->velocity.x, 0.04f, 1e-6f);
  // The step uses up the collected force; if it stayed, velocity would grow by 0.04 on each step.
  EXPECT_EQ(body->pendingForce(), (Vec2{0, 0}));
}

TEST_F(Rigidbody2DTest, DragDampsEachStep) {
  auto* body = go->AddComponent<Rigidbody2D>();
  body->drag = 1;
  body->velocity = {10, 0};
  fixedSteps(10);
  // Each step divides the velocity by 1 + drag * dt = 1.02, which leaves about 8.2 after ten
  // steps.
  EXPECT_NEAR(body->velocity.x, 10 / std::pow(1.02f, 10.f), 1e-3f);
}

TEST_F(Rigidbody2DTest, GravityOnlyWhenScaled) {
  struct Case {
    float scale;
    float vy;
  };
  // Five steps are 0.1 seconds: scale 1 gives -0.981, and a negative scale pulls upwards, here to
  // 0.4905.
  for (Case c : {Case{0, 0}, Case{1, -9.81f * 0.02f * 5}, Case{-0.5f, 9.81f * 0.02f * 2.5f}}) {
    SetUp();
    auto* body = go->AddComponent<Rigidbody2D>();
    body->gravityScale = c.scale;
    fixedSteps(5);
    EXPECT_NEAR(body->velocity.y, c.vy, 1e-4f) << "gravity scale " << c.scale;
  }
}

TEST_F(Rigidbody2DTest, RelativeForceAndTorqueTurnWithTheObject) {
  go->transform().setRotation(90);
  auto* body = go->AddComponent<Rigidbody2D>();
  // Angular damping is switched off so that the plain sums below hold.
  body->angularDrag = 0;
  auto* cf = go->AddComponent<ConstantForce2D>();
  // Turned by 90 degrees, the object's own x axis points along world y, so the whole 0.02 shows up
  // in y.
  cf->relativeForce = {1, 0};
  fixedSteps(1);
  EXPECT_NEAR(body->velocity.x, 0, 1e-6f);
  EXPECT_NEAR(body->velocity.y, 0.02f, 1e-6f);
  cf->relativeForce = {};
  cf->torque = 50;
  fixedSteps(2);
  // Each step adds 50 * 0.02 = 1. The spin is updated before the angle, so the two steps turn by 1
  // * 0.02 and then 2 * 0.02, ending at 90.06.
  EXPECT_NEAR(body->angularVelocity, 2, 1e-4f);
  EXPECT_NEAR(go->transform().rotation(), 90 + (1 + 2) * 0.02f, 1e-4f);
}

TEST_F(Rigidbody2DTest, KinematicIgnoresForcesButMoves) {
  auto* body = go->AddComponent<Rigidbody2D>();
  body->isKinematic = true;
  body->gravityScale = 1;
  body->velocity = {1, 0};
  body->AddForce({100, 100}, ForceMode2D::Impulse);
  fixedSteps(5);
  // Neither the impulse nor gravity changes the velocity, but the body still travels 1 * 0.1 in
  // five steps.
  EXPECT_EQ(body->velocity, (Vec2{1, 0}));
  EXPECT_NEAR(go->transform().position().x, 0.1f, 1e-5f);
}

TEST_F(Rigidbody2DTest, TimeScaleZeroStopsFixedSteps) {
  auto* body = go->AddComponent<Rigidbody2D>();
  body->velocity = {1, 0};
  Time::setTimeScale(0);
  fixedSteps(10);
  EXPECT_EQ(go->transform().position().x, 0);
}

TEST_F(Rigidbody2DTest, DisabledConstantForceDoesNothing) {
  auto* body = go->AddComponent<Rigidbody2D>();
  auto* cf = go->AddComponent<ConstantForce2D>();
  cf->force = {5, 5};
  cf->setEnabled(false);
  fixedSteps(3);
  EXPECT_EQ(body->velocity, (Vec2{0, 0}));
}

TEST_F(Rigidbody2DTest, BadMassAndForcesAreLoggedAndSafe) {
  auto* body = go->AddComponent<Rigidbody2D>();
  body->mass = 0;
  body->AddForce({1, 0}, ForceMode2D::Impulse);
  // A mass of 0 is treated as 1, so the impulse of 1 gives a velocity of 1 and nothing is divided
  // by zero.
  EXPECT_EQ(body->velocity.x, 1);
  EXPECT_TRUE(Log::contains("mass 0"));
  // A NaN that got into the velocity would spread to the position and stay there, so it has to be
  // dropped before integration.
  body->AddForce({NAN, 0});
  fixedSteps(1);
  EXPECT_TRUE(std::isfinite(go->transform().position().x));
  EXPECT_TRUE(Log::contains("non-finite force"));
}

TEST_F(Rigidbody2DTest, FromData) {
  Prefab p;
  p.path = "test/drifter";
  p.data = Json::parse(R"({"name": "d", "components": [
      {"type": "Rigidbody2D", "mass": 0.5, "drag": 0, "velocity": [1, 0]},
      {"type": "ConstantForce2D", "force": [0, 1]}]})");
  GameObject* d = Instantiate(p);
  ASSERT_NE(d, nullptr);
  auto* body = d->GetComponent<Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  // The data doesn't name gravityScale, so this is the default; the velocity sums below rely on
  // it.
  EXPECT_EQ(body->gravityScale, 0);
  fixedSteps(10);
  EXPECT_NEAR(body->velocity.x, 1, 1e-6f);
  // Force 1 on mass 0.5 accelerates by 2, giving 0.4 after ten steps.
  EXPECT_NEAR(body->velocity.y, 2 * 0.02f * 10, 1e-4f);
}
