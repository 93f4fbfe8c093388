// Named-argument tweens: axes, spaces, default ease, callbacks by name on the target, replacement, stopping.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/ArgTween.h"

using namespace gx;

namespace {

// Records the messages it is sent, with where its object stood at that moment.
class Receiver : public Component {
 public:
  struct Call {
    std::string method, arg;
    float x;
  };
  std::vector<Call> calls;
  void record(const std::string& method, const std::string& arg) {
    // The position is read when the message arrives, so each record keeps where the object stood
    // then and not where it ended up.
    calls.push_back({method, arg, gameObject()->transform().position().x});
  }
};
GX_REGISTER(Receiver) {
  // Makes each method callable by name, as string callbacks need. The lambda copies m because the
  // loop variable is gone by the time of the call, while the literal it points to lives on.
  for (const char* m : {"onSnapDone", "onValue", "onBegin"})
    t.method(m, [m](Receiver& r, const std::string& arg) { r.record(m, arg); });
}

class ArgTweenTest : public ::testing::Test {
 protected:
  // Some tests call this again for each case of a loop to get a fresh engine and a new object at
  // the origin. After that, the old go pointer must not be used.
  void SetUp() override {
    Engine::reset();
    registerType<Receiver>("Receiver");
    Log::take();
    go = GameObject::create("tile");
  }
  // Steps the engine for the given time, cutting the last step to fit: run(0.35f) makes steps of
  // 0.1, 0.1, 0.1 and 0.05. The slack of 1e-4 keeps float rounding from adding a tiny extra step.
  void run(float seconds, float dt = 0.1f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) Engine::get().step(std::min(dt, seconds - t));
  }
  Vec3 pos() const { return go->transform().position(); }
  GameObject* go = nullptr;
};

}  // namespace

TEST_F(ArgTweenTest, OnlyTheGivenAxesMove) {
  go->transform().setPosition({1, 2, 3});
  ArgTween::MoveTo(go, ArgTween::Hash("x", 3, "time", 1, "easetype", "linear"));
  run(0.5f);
  // Halfway through a linear move from 1 to 3.
  EXPECT_NEAR(pos().x, 2, 1e-4f);
  go->transform().setPosition({pos().x, 9, 3});  // another script owns y meanwhile
  run(0.6f);
  // The 9 set from outside has to survive, so the tween may write x alone. The run goes past one
  // second, and x stops at exactly 3.
  EXPECT_EQ(pos(), (Vec3{3, 9, 3}));
}

TEST_F(ArgTweenTest, DefaultEaseIsOutExpo) {
  ArgTween::MoveTo(go, ArgTween::Hash("y", 10.f, "time", 1.f));
  run(0.5f);
  // At half time this ease gives 1 - 2^-5 = 0.96875 of the way, and 10 times that is 9.6875.
  EXPECT_NEAR(pos().y, 9.6875f, 1e-3f);
}

TEST_F(ArgTweenTest, EaseByNameOrEnumAndKeysInAnyCase) {
  ArgTween::MoveTo(go, ArgTween::Hash("X", 10.f, "Time", 1.f, "EaseType", ArgTween::EaseType::OutBounce));
  auto* other = GameObject::create("other");
  ArgTween::MoveTo(other, ArgTween::Hash("x", 10.f, "time", 1.f, "easeType", "easeOutBounce"));
  run(0.5f);
  // At 0.5 the second bounce applies: 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75 = 0.765625. The enum and
  // the name must both lead there.
  EXPECT_NEAR(pos().x, 7.65625f, 1e-3f);
  EXPECT_NEAR(other->transform().position().x, 7.65625f, 1e-3f);
}

TEST_F(ArgTweenTest, LocalOrWorldPosition) {
  auto* parent = GameObject::create("parent");
  parent->transform().setPosition({10, 0, 0});
  go->setParent(parent, false);
  struct Case {
    bool islocal;
    float localX;
  };
  // The parent stands at x = 10. A local target of 1 gives local x 1, while a world target of 1
  // leaves 1 - 10 = -9 as local x.
  for (Case c : {Case{true, 1}, Case{false, -9}}) {
    go->transform().setLocalPosition({0, 0, 0});
    ArgTween::MoveTo(go, ArgTween::Hash("x", 1, "islocal", c.islocal, "time", 0.2f));
    run(0.3f);
    EXPECT_NEAR(go->transform().localPosition().x, c.localX, 1e-4f) << "islocal " << c.islocal;
  }
}

TEST_F(ArgTweenTest, MoveToAnotherObjectsPosition) {
  auto* mark = GameObject::create("mark");
  mark->transform().setPosition({4, -2, 0});
  ArgTween::MoveTo(go, ArgTween::Hash("position", mark, "time", 0.2f));
  run(0.3f);
  EXPECT_EQ(pos(), (Vec3{4, -2, 0}));
}

TEST_F(ArgTweenTest, PlainFormsReachTheirTargets) {
  ArgTween::MoveTo(go, Vec3{1, 2, 0}, 0.2f);
  ArgTween::ScaleTo(go, Vec3{2, 3, 1}, 0.2f);
  ArgTween::RotateTo(go, Vec3{0, 0, 90}, 0.2f);
  run(0.3f);
  EXPECT_EQ(pos(), (Vec3{1, 2, 0}));
  EXPECT_EQ(go->transform().localScale(), (Vec3{2, 3, 1}));
  // Rotation is a single angle in degrees, taken from the z part of the target.
  EXPECT_EQ(go->transform().rotation(), 90);
}

TEST_F(ArgTweenTest, OnCompleteByNameReachesTheTargetsBehaviourAfterLanding) {
  auto* other = GameObject::create("board");
  auto* board = other->AddComponent<Receiver>();
  auto* self = go->AddComponent<Receiver>();
  // This ease overshoots before settling, so landing on exactly 3 shows that the end value is set
  // and not left to the curve. The number 7 reaches the method as the text "7".
  ArgTween::MoveTo(go, ArgTween::Hash("x", 3.f, "time", 0.2f, "easetype", "easeOutBack", "OnComplete", "onSnapDone",
                                      "oncompletetarget", other, "oncompleteparams", 7));
  ArgTween::ScaleTo(go, ArgTween::Hash("x", 2.f, "time", 0.2f, "oncomplete", "onSnapDone", "oncompleteparams", "s"));
  run(1.f, 0.07f);
  ASSERT_EQ(board->calls.size(), 1u);
  EXPECT_EQ(board->calls[0].arg, "7");
  EXPECT_EQ(pos().x, 3);
  // The default target is the tweened object itself.
  ASSERT_EQ(self->calls.size(), 1u);
  EXPECT_EQ(self->calls[0].arg, "s");
}

TEST_F(ArgTweenTest, CompleteCallbackSeesTheExactEnd) {
  std::vector<float> seen;
  ArgTween::MoveTo(go, ArgTween::Hash("x", 3.3f, "time", 0.5f, "easetype", "spring", "oncomplete",
                                      [&] { seen.push_back(pos().x); }));
  // Steps of 0.07 miss the end at 0.5: the seventh reaches 0.49 and the eighth 0.56. The callback
  // must still run once and see exactly 3.3.
  run(1.f, 0.07f);
  EXPECT_EQ(seen, (std::vector<float>{3.3f}));
}

TEST_F(ArgTweenTest, UnknownMethodIsLoggedNotFatal) {
  ArgTween::MoveTo(go, ArgTween::Hash("x", 1, "time", 0.1f, "oncomplete", "noSuchMethod"));
  run(0.2f);
  EXPECT_TRUE(Log::contains("noSuchMethod"));
}

TEST_F(ArgTweenTest, CallbackWhoseTargetIsGoneIsSkipped) {
  auto* other = GameObject::create("board");
  other->AddComponent<Receiver>();
  ArgTween::MoveTo(go, ArgTween::Hash("x", 3, "time", 0.3f, "oncomplete", "onSnapDone", "oncompletetarget", other));
  run(0.1f);
  // The callback's target goes away while the tween is running. The tween itself belongs to go and
  // must still land.
  DestroyImmediate(other);
  run(0.4f);
  EXPECT_EQ(pos().x, 3);
  EXPECT_FALSE(Log::contains("handles"));
}

TEST_F(ArgTweenTest, DestroyedObjectsTweenNeverCallsBack) {
  int calls = 0;
  ArgTween::MoveTo(go, ArgTween::Hash(
                           "x", 3, "time", 0.3f, "onupdate", [&] { ++calls; }, "oncomplete", [&] { ++calls; }));
  // Destroyed before the first step, so not even one update callback may run.
  Destroy(go);
  run(0.5f);
  EXPECT_EQ(calls, 0);
}

TEST_F(ArgTweenTest, NewMoveReplacesTheRunningOne) {
  int firstDone = 0, secondDone = 0;
  ArgTween::MoveTo(go, ArgTween::Hash("x", 10, "time", 1, "easetype", "linear", "oncomplete", [&] { ++firstDone; }));
  run(0.5f);
  // Starts from x = 5, where the first move had got to. The replaced tween is dropped without its
  // completion callback, so firstDone stays 0.
  ArgTween::MoveTo(go, ArgTween::Hash("x", -10, "time", 1, "easetype", "linear", "oncomplete", [&] { ++secondDone; }));
  ArgTween::ScaleTo(go, ArgTween::Hash("x", 2, "time", 1));  // another type runs alongside
  run(0.1f);
  EXPECT_EQ(ArgTween::Count(go, "move"), 1);
  EXPECT_EQ(ArgTween::Count(go), 2);
  run(1.f);
  EXPECT_EQ(pos().x, -10);
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(secondDone, 1);
  EXPECT_EQ(go->transform().localScale().x, 2);
}

TEST_F(ArgTweenTest, DelayOnGameTimeAndStartCallbackAfterIt) {
  auto* r = go->AddComponent<Receiver>();
  ArgTween::MoveTo(go, ArgTween::Hash("x", 4, "time", 1, "delay", 0.5f, "easetype", "linear", "onstart", "onBegin"));
  run(0.4f);
  EXPECT_EQ(pos().x, 0);
  EXPECT_TRUE(r->calls.empty());
  run(0.35f);
  // 0.75 seconds have passed, 0.5 of them as delay, so a quarter of the way to 4 is 1. The start
  // callback waits for the delay too.
  EXPECT_NEAR(pos().x, 1, 1e-3f);
  ASSERT_EQ(r->calls.size(), 1u);
  EXPECT_EQ(r->calls[0].method, "onBegin");
}

TEST_F(ArgTweenTest, TimeScaleZeroWithAndWithoutIgnoreTimeScale) {
  struct Case {
    bool ignore;
    float expected;
  };
  for (Case c : {Case{false, 0.f}, Case{true, 5.f}}) {
    // The fixture sets up once per test, so each case asks for a fresh engine itself.
    SetUp();
    Time::setTimeScale(0);
    ArgTween::MoveTo(
        go, ArgTween::Hash("x", 10, "time", 1, "delay", 0.2f, "easetype", "linear", "ignoretimescale", c.ignore));
    run(0.7f);
    // Unscaled time drives the delay as well as the move: 0.7 - 0.2 leaves half a second, hence 5.
    // On game time nothing moves.
    EXPECT_NEAR(pos().x, c.expected, 1e-3f) << "ignoretimescale " << c.ignore;
  }
}

TEST_F(ArgTweenTest, StopByTypeAndStopAll) {
  int done = 0;
  ArgTween::MoveTo(go, ArgTween::Hash("x", 10, "time", 1, "oncomplete", [&] { ++done; }));
  ArgTween::ScaleTo(go, ArgTween::Hash("x", 2, "time", 1, "oncomplete", [&] { ++done; }));
  run(0.2f);
  // Stop takes the full call name here, while Count above is given the shorter "move".
  ArgTween::Stop(go, "MoveTo");
  EXPECT_EQ(ArgTween::Count(go), 1);
  ArgTween::Stop(go);
  EXPECT_EQ(ArgTween::Count(go), 0);
  run(1.f);
  // Stopping a tween is not completing it, so neither callback runs even after the full time has
  // passed.
  EXPECT_EQ(done, 0);
}

TEST_F(ArgTweenTest, ValueToHandsOutEachValueAndEndsExactly) {
  std::vector<float> seen;
  auto* r = go->AddComponent<Receiver>();
  ArgTween::ValueTo(go, ArgTween::Hash("from", 0, "to", 10, "time", 1, "easetype", "linear", "onupdate",
                                       [&](float v) { seen.push_back(v); }));
  ArgTween::ValueTo(go,
                    ArgTween::Hash("from", Vec3{0, 0, 0}, "to", Vec3{1, 2, 0}, "time", 0.2f, "onupdate", "onValue"));
  run(0.5f);
  ASSERT_FALSE(seen.empty());
  EXPECT_NEAR(seen.back(), 5, 1e-3f);
  run(0.6f);
  EXPECT_EQ(seen.back(), 10);
  ASSERT_FALSE(r->calls.empty());
  // A method called by name takes text, so the Vec3 arrives as its parts joined by commas.
  EXPECT_EQ(r->calls.back().arg, "1,2,0");
}

TEST_F(ArgTweenTest, ValueToWithMismatchedEndsIsRefused) {
  // One end is a number and the other a vector, so no tween is started and the reason is logged.
  ArgTween::ValueTo(go, ArgTween::Hash("from", 0, "to", Vec3{1, 1, 1}, "onupdate", [](float) {}));
  EXPECT_EQ(ArgTween::Count(go), 0);
  EXPECT_TRUE(Log::contains("both be numbers or both Vec3s"));
}

TEST_F(ArgTweenTest, PingPongCompletesEveryCycleAndReturns) {
  int done = 0;
  ArgTween::MoveTo(go, ArgTween::Hash("x", 2, "time", 0.5f, "easetype", "linear", "looptype", "pingPong", "oncomplete",
                                      [&] { ++done; }));
  run(1.05f);
  // Each leg counts as a cycle: there at 0.5, back at 1.0. The remaining 0.05 is a tenth of the
  // third leg, so x is 0.2.
  EXPECT_EQ(done, 2);
  EXPECT_NEAR(pos().x, 0.2f, 1e-3f);
  EXPECT_EQ(ArgTween::Count(go), 1);  // loops never end on their own
}

TEST_F(ArgTweenTest, MoveByInOwnOrWorldSpace) {
  struct Case {
    const char* space;
    Vec3 expected;
  };
  for (Case c : {Case{"self", Vec3{0, 1, 0}}, Case{"world", Vec3{1, 0, 0}}}) {
    SetUp();
    // Turned by 90 degrees, the object's own x axis points along world y, so the same argument
    // moves it up in one case and right in the other.
    go->transform().setRotation(90);
    ArgTween::MoveBy(go, ArgTween::Hash("x", 1, "time", 0.2f, "space", c.space));
    run(0.3f);
    EXPECT_NEAR(pos().x, c.expected.x, 1e-4f) << c.space;
    EXPECT_NEAR(pos().y, c.expected.y, 1e-4f) << c.space;
  }
}

TEST_F(ArgTweenTest, MoveByAddsToOtherMotion) {
  ArgTween::MoveBy(go, ArgTween::Hash("y", 2, "time", 0.4f, "easetype", "linear"));
  run(0.2f);
  // A push of 5 along x in mid-run must survive, and the tween must still add its full 2 along y.
  go->transform().setPosition(pos() + Vec3{5, 0, 0});
  run(0.3f);
  EXPECT_NEAR(pos().x, 5, 1e-4f);
  EXPECT_NEAR(pos().y, 2, 1e-4f);
}

TEST_F(ArgTweenTest, MoveFromJumpsAtOnceAndComesBack) {
  go->transform().setPosition({1, 1, 0});
  ArgTween::MoveFrom(go, ArgTween::Hash("y", 5, "time", 0.2f, "delay", 0.3f));
  // The jump happens inside the call, without waiting for the delay or a step. Only y is given, so
  // x stays at 1.
  EXPECT_EQ(pos(), (Vec3{1, 5, 0}));
  run(0.6f);
  EXPECT_EQ(pos(), (Vec3{1, 1, 0}));
}

TEST_F(ArgTweenTest, RotateToTakesTheShortWayRound) {
  go->transform().setRotation(-170);
  ArgTween::RotateTo(go, ArgTween::Hash("z", 170, "time", 1, "easetype", "linear"));
  run(0.5f);
  // From -170 to 170 the short way is 20 degrees through -180, and half of it ends at -180. The
  // long way would be at 0 by now.
  EXPECT_NEAR(go->transform().rotation(), -180, 1e-2f);
}

TEST_F(ArgTweenTest, InactiveObjectWaits) {
  ArgTween::MoveTo(go, ArgTween::Hash("x", 10, "time", 1, "easetype", "linear"));
  run(0.2f);
  go->SetActive(false);
  run(0.5f);
  go->SetActive(true);
  run(0.3f);
  // Only active time counts: 0.2 before and 0.3 after the pause make half a second, so x is 5.
  EXPECT_NEAR(pos().x, 5, 1e-3f);
}

TEST_F(ArgTweenTest, BadArgumentsAreLoggedAndDefaulted) {
  // Neither value can be used. Each is reported and replaced by its default, and the tween still
  // runs to its end.
  ArgTween::MoveTo(go, ArgTween::Hash("x", 1, "time", "soon", "easetype", "wobbly"));
  EXPECT_TRUE(Log::contains("\"time\" should be a number"));
  EXPECT_TRUE(Log::contains("unknown easetype 'wobbly'"));
  run(1.1f);  // default time of one second, default ease
  EXPECT_EQ(pos().x, 1);
  ArgTween::MoveTo(nullptr, ArgTween::Hash("x", 1));
  EXPECT_TRUE(Log::contains("no object"));
}

TEST_F(ArgTweenTest, SpeedSetsTheTimeFromTheDistance) {
  ArgTween::MoveTo(go, ArgTween::Hash("x", 4, "speed", 8, "easetype", "linear"));
  run(0.25f);
  // A distance of 4 at speed 8 takes half a second, so a quarter of a second covers half of it.
  EXPECT_NEAR(pos().x, 2, 1e-3f);
}
