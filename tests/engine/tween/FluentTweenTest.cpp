// Fluent tweens against hand-computed values: eases, delay, loops, time scale, kill, ownership, punch and shake.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/FluentTween.h"

using namespace gx;

namespace {

// Smallest component a fade can drive. The alpha is a public field so a test can read what the
// tween wrote without going through the interface.
class Faded : public Component, public Fadeable {
 public:
  float a = 1;
  float alpha() const override { return a; }
  void setAlpha(float v) override { a = v; }
};

class Tinted : public Component, public Colorable {
 public:
  Color c = Color::white();
  Color color() const override { return c; }
  void setColor(Color v) override { c = v; }
};

// Destroys its own object in Update, which runs before tweens in the frame.
class SelfDestruct : public Component {
 public:
  void Update() override { Destroy(gameObject()); }
};

// SetUp gives each test a fresh engine and one object at the origin. Tests that loop over cases
// call SetUp again themselves, which drops the previous case's tweens along with the locals their
// callbacks captured.
class FluentTweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset has to come before the object is created, so that the box belongs to the fresh engine.
    Engine::reset();
    Log::take();
    go = GameObject::create("box");
  }
  // Frames of 0.1 s, well under the engine's longest frame.
  void run(float seconds, float dt = 0.1f) {
    // The last frame is cut to the time that is left, so run(0.45f) makes four steps of 0.1 and
    // one of 0.05. The 1e-4 slack stops rounding in the summed t from adding one more tiny frame.
    for (float t = 0; t < seconds - 1e-4f; t += dt) Engine::get().step(std::min(dt, seconds - t));
  }
  float x() const { return go->transform().position().x; }
  GameObject* go = nullptr;
};

}  // namespace

TEST_F(FluentTweenTest, LinearMoveIsHalfwayAtHalfTime) {
  DOMove(go, Vec3{2, 4, 6}, 1).SetEase(Ease::Linear);
  run(0.5f);
  Vec3 p = go->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-4f);
  EXPECT_NEAR(p.y, 2, 1e-4f);
  EXPECT_NEAR(p.z, 3, 1e-4f);
}

TEST_F(FluentTweenTest, DefaultEaseIsOutQuad) {
  DOLocalMoveX(go, 10, 1);
  run(0.5f);
  // OutQuad at half time is 1 - 0.5^2 = 0.75, so the move to 10 stands at 7.5, where a linear one
  // would be at 5.
  EXPECT_NEAR(go->transform().localPosition().x, 7.5f, 1e-3f);
}

TEST_F(FluentTweenTest, SingleAxisMoveLeavesTheOtherAxisToOthers) {
  DOMoveX(go, 10, 1).SetEase(Ease::Linear);
  run(0.5f);
  // Another writer changes y halfway through. The tween may write only x on each frame; if it
  // wrote the whole position it had read at the start, y would fall back to 0.
  go->transform().setPosition({go->transform().position().x, 7, 0});
  run(0.5f);
  EXPECT_EQ(go->transform().position(), (Vec3{10, 7, 0}));
}

TEST_F(FluentTweenTest, OutBounceAtKnownPoint) {
  DOLocalMoveY(go, 100, 1).SetEase(Ease::OutBounce);
  run(0.5f);
  EXPECT_NEAR(go->transform().localPosition().y, 76.5625f, 1e-2f);
}

TEST_F(FluentTweenTest, DelayHoldsAndTheStartIsReadWhenItEnds) {
  DOMoveX(go, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  run(0.3f);
  EXPECT_EQ(x(), 0);
  // With the start read after the delay, the tween covers the 8 units from 2 to 10, and a quarter
  // of the way is 2 + 2 = 4. A start read at creation would give 2.5 instead.
  go->transform().setPosition({2, 0, 0});  // moved while the tween still waits
  run(0.45f);                              // 0.25 s into the tween
  EXPECT_NEAR(x(), 2 + 8 * 0.25f, 1e-3f);
}

TEST_F(FluentTweenTest, LoopsYoyoAndRestart) {
  struct Case {
    LoopType type;
    float at;
    float expected;
  };
  // At 1.25 s the second cycle is a quarter done: Yoyo is on its way back at 10 * 0.75 = 7.5,
  // while Restart has begun again from 0 and is at 2.5. At 2.05 s both loops are over, which
  // leaves Yoyo at the start and Restart at the end.
  const Case cases[] = {
      {LoopType::Yoyo, 0.5f, 5},  {LoopType::Yoyo, 1.25f, 7.5f},    {LoopType::Yoyo, 1.5f, 5},
      {LoopType::Yoyo, 2.05f, 0}, {LoopType::Restart, 1.25f, 2.5f}, {LoopType::Restart, 2.05f, 10},
  };
  for (const auto& c : cases) {
    // Starts every case with a new object at 0 and no tween left over from the case before.
    SetUp();
    int completes = 0;
    DOMoveX(go, 10, 1).SetEase(Ease::Linear).SetLoops(2, c.type).OnComplete([&] { ++completes; });
    run(c.at);
    EXPECT_NEAR(x(), c.expected, 1e-3f) << "loop type " << static_cast<int>(c.type) << " at " << c.at;
    EXPECT_EQ(completes, c.at > 2 ? 1 : 0);
  }
}

TEST_F(FluentTweenTest, YoyoEaseRunsBackwardsInTime) {
  // Out of the start fast, so on the way back it must arrive slowly: at 1.25 s it is still near the end.
  DOMoveX(go, 10, 1).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
  run(1.25f);
  // A quarter of the way back is time 0.75 on the same curve: 1 - 0.25^2 = 0.9375, so x is 9.375.
  // Easing the return leg afresh would give 10 * (1 - 0.4375) = 5.625.
  EXPECT_NEAR(x(), 10 * Easing::evaluate(Ease::OutQuad, 0.75f), 1e-3f);
}

TEST_F(FluentTweenTest, InfiniteLoopsNeverComplete) {
  int completes = 0, steps = 0;
  DOMoveX(go, 1, 0.2f).SetLoops(-1).OnComplete([&] { ++completes; }).OnStepComplete([&] { ++steps; });
  run(1.f);
  EXPECT_EQ(completes, 0);
  // Five cycles of 0.2 s fit in the second, but rounding may push the last end just past it, so
  // four are enough.
  EXPECT_GE(steps, 4);
}

TEST_F(FluentTweenTest, OnCompleteFiresOnceAfterLandingExactly) {
  std::vector<float> seen;
  // OutBack overshoots 3.3 before it settles, and frames of 0.07 s do not divide 0.5 s evenly:
  // seven make 0.49 and the eighth passes the end. Recording x inside the callback checks both
  // that the exact end value is set before the callback runs and that it runs once.
  Tween t = DOMoveX(go, 3.3f, 0.5f).SetEase(Ease::OutBack).OnComplete([&] { seen.push_back(x()); });
  run(2.f, 0.07f);
  EXPECT_EQ(seen, (std::vector<float>{3.3f}));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(FluentTweenTest, TimeScaleZeroFreezesGameTimeTweensOnly) {
  struct Case {
    bool realTime;
    float expected;
  };
  for (Case c : {Case{false, 0.f}, Case{true, 5.f}}) {
    SetUp();
    Time::setTimeScale(0);
    // SetUpdate(true) puts the tween on real time, so it covers half its way in 0.5 s although
    // game time stands still.
    DOMoveX(go, 10, 1).SetEase(Ease::Linear).SetUpdate(c.realTime);
    run(0.5f);
    EXPECT_NEAR(x(), c.expected, 1e-3f) << "real time " << c.realTime;
  }
}

TEST_F(FluentTweenTest, HalfTimeScaleHalvesProgress) {
  Time::setTimeScale(0.5f);
  DOMoveX(go, 10, 1).SetEase(Ease::Linear);
  run(1.f);
  // One second at half scale is 0.5 s of game time, hence half of the 10 units.
  EXPECT_NEAR(x(), 5, 1e-3f);
}

TEST_F(FluentTweenTest, KillStopsWithoutCallbackAndKillCompleteLands) {
  for (bool complete : {false, true}) {
    SetUp();
    int completes = 0;
    Tween t = DOMoveX(go, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    run(0.5f);
    // Kill(false) leaves the object where it is, at 5, and skips OnComplete. Kill(true) moves it
    // to the end value and fires the callback once. The run that follows shows that neither kind
    // moves on afterwards.
    t.Kill(complete);
    run(1.f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, complete ? 1 : 0);
    EXPECT_NEAR(x(), complete ? 10.f : 5.f, 1e-3f);
  }
}

TEST_F(FluentTweenTest, KillByTargetTouchesOnlyThatObject) {
  auto* other = GameObject::create("other");
  DOMoveX(go, 10, 1).SetEase(Ease::Linear);
  DOScale(go, 2.f, 1);
  DOMoveX(other, 10, 1).SetEase(Ease::Linear);
  run(0.5f);
  // The result is the number of tweens ended: the move and the scale on this object, but not the
  // move on the other one, which goes on to its end.
  EXPECT_EQ(FluentTween::Kill(go), 2);
  run(0.5f);
  EXPECT_NEAR(x(), 5, 1e-3f);
  EXPECT_NEAR(other->transform().position().x, 10, 1e-3f);
  EXPECT_FALSE(FluentTween::IsTweening(go));
}

TEST_F(FluentTweenTest, KillAllEndsEveryFluentTween) {
  Tween a = DOMoveX(go, 10, 1), b = DOScale(go, 2.f, 1);
  FluentTween::KillAll();
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_EQ(FluentTween::TotalPlayingTweens(), 0);
}

TEST_F(FluentTweenTest, DestroyedObjectsTweenNeverRunsOrCallsBack) {
  int updates = 0, completes = 0;
  // The tween is shorter than the run, so it would complete if it survived the first frame. Both
  // counters staying at 0 means that the owner is checked before the tween's first update.
  Tween t = DOMoveX(go, 10, 0.2f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
  go->AddComponent<SelfDestruct>();  // destroyed during the first frame's Update, before tweens run
  run(1.f);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(t.IsActive());
  t.SetEase(Ease::Linear).Kill(true);  // a dead handle ignores everything
  EXPECT_EQ(completes, 0);
}

TEST_F(FluentTweenTest, FromJumpsToTheGivenValueAndReturns) {
  go->transform().setPosition({1, 0, 0});
  // From() swaps the ends and applies the new start at once, before any frame: x jumps to 5 and
  // then travels back to 1, passing 5 - 4 * 0.5 = 3 at half time.
  DOMoveX(go, 5, 1).SetEase(Ease::Linear).From();
  EXPECT_EQ(x(), 5);
  run(0.5f);
  EXPECT_NEAR(x(), 3, 1e-3f);
  run(0.5f);
  EXPECT_EQ(x(), 1);
}

TEST_F(FluentTweenTest, RelativeEndIsAnOffset) {
  go->transform().setPosition({1, 0, 0});
  // The 5 is added to the position at the start, so the end is 1 + 5 = 6.
  DOMoveX(go, 5, 1).SetRelative();
  run(1.f);
  EXPECT_EQ(x(), 6);
}

TEST_F(FluentTweenTest, RotateTakesTheShortWayRound) {
  go->transform().setRotation(350);
  // From 350 to 10 the short way is +20 degrees, so half time is 360, the same as 0. The long way
  // would pass 180. Adding 360 before fmod makes a rotation reported as 0 or as 360 give the same
  // result.
  DORotate(go, 10, 1).SetEase(Ease::Linear);
  run(0.5f);
  EXPECT_NEAR(std::fmod(go->transform().rotation() + 360, 360.f), 0, 1e-2f);
}

TEST_F(FluentTweenTest, AutoKillOffKeepsTheFinishedTween) {
  // Without auto kill a finished tween keeps its handle valid: it is active and complete but no
  // longer playing, until Kill() ends it.
  Tween t = DOScale(go, 2.f, 0.2f).SetAutoKill(false);
  run(0.5f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());
  t.Kill();
  EXPECT_FALSE(t.IsActive());
}

TEST_F(FluentTweenTest, PunchSwingsPastTheStartByElasticity) {
  // 0.5 s at vibrato 10: five legs lasting 1..5 fifteenths. After leg 0 (1/30 s) the scale is start + punch;
  // after leg 1 (0.1 s) it is start - punch clamped to (|punch| * 4/5) * elasticity.
  struct Case {
    float elasticity;
    float back;
  };
  // The swing back is 0.5 * 4/5 = 0.4 per axis, times the elasticity: 1 - 0.4 = 0.6, 1 - 0.2 =
  // 0.8, and no swing past the start at 0.
  for (Case c : {Case{1, 0.6f}, Case{0.5f, 0.8f}, Case{0, 1.f}}) {
    SetUp();
    DOPunchScale(go, Vec3{0.5f, 0.5f, 0}, 0.5f, 10, c.elasticity).SetEase(Ease::Linear);
    // The two steps end exactly on the ends of legs 0 and 1 (1/30, then 1/30 + 1/15 = 0.1 s),
    // where the values are known without evaluating the ease.
    Engine::get().step(1.f / 30);
    EXPECT_NEAR(go->transform().localScale().x, 1.5f, 1e-3f) << c.elasticity;
    Engine::get().step(1.f / 15);
    EXPECT_NEAR(go->transform().localScale().x, c.back, 1e-3f) << c.elasticity;
    EXPECT_EQ(go->transform().localScale().z, 1);
  }
}

TEST_F(FluentTweenTest, PunchAndShakeReturnExactlyToTheStart) {
  go->transform().setLocalScale({1.3f, 0.7f, 1});
  go->transform().setLocalPosition({0.1f, 0.2f, 0});
  // A fixed seed makes the random shake the same on every run.
  Random::seed(7);
  DOPunchScale(go, Vec3{0.25f, 0.25f, 0}, 0.33f, 7, 0.6f);
  DOShakePosition(go, 0.41f, 0.2f);
  bool moved = false;
  // Twenty frames last 0.333 s, just past the 0.33 s punch. The flag makes sure the scale really
  // left its start; otherwise the exact comparison below would also pass for a tween that did
  // nothing.
  for (int i = 0; i < 20; ++i) {
    Engine::get().step(1.f / 60);
    moved = moved || go->transform().localScale() != Vec3{1.3f, 0.7f, 1};
  }
  EXPECT_TRUE(moved);
  run(0.5f, 1.f / 60);
  // Compared with ==, since repeated punches would let even a tiny remainder add up.
  EXPECT_EQ(go->transform().localScale(), (Vec3{1.3f, 0.7f, 1}));
  EXPECT_EQ(go->transform().localPosition(), (Vec3{0.1f, 0.2f, 0}));
}

TEST_F(FluentTweenTest, ShakeFromGrowsInsteadOfFading) {
  // Runs one shake and returns its largest deviation in the first half second and after it. Both
  // calls use the same seed, so From() is the only difference between them.
  auto amplitudeEarlyAndLate = [&](bool from) {
    SetUp();
    Random::seed(3);
    Tween t = DOShakeScale(go, 1, 0.5f, 10, 0, true).SetEase(Ease::Linear);
    if (from) t.From();
    float early = 0, late = 0;
    // 62 frames are slightly more than the 1 s duration, so the tween has ended and the scale must
    // be exactly one again, with From() as well.
    for (int i = 0; i < 62; ++i) {
      Engine::get().step(1.f / 60);
      float dev = std::abs(go->transform().localScale().x - 1) + std::abs(go->transform().localScale().y - 1);
      (i < 30 ? early : late) = std::max(i < 30 ? early : late, dev);
    }
    EXPECT_EQ(go->transform().localScale(), Vec3::one());
    return std::pair{early, late};
  };
  auto [fadeEarly, fadeLate] = amplitudeEarlyAndLate(false);
  auto [growEarly, growLate] = amplitudeEarlyAndLate(true);
  EXPECT_GT(fadeEarly, fadeLate);
  EXPECT_LT(growEarly, growLate);
}

TEST_F(FluentTweenTest, FadeAndColourThroughTheirInterfaces) {
  auto* f = go->AddComponent<Faded>();
  auto* c = go->AddComponent<Tinted>();
  DOFade(go, 0, 1).SetEase(Ease::Linear);
  // White to blue: red falls from 1 to 0 and is at 0.5 halfway, while blue is 1 at both ends and
  // must not move.
  DOColor(c, Color{0, 0, 1, 1}, 1).SetEase(Ease::Linear);
  run(0.5f);
  EXPECT_NEAR(f->a, 0.5f, 1e-3f);
  EXPECT_NEAR(c->c.r, 0.5f, 1e-3f);
  EXPECT_NEAR(c->c.b, 1, 1e-3f);
  // The fade was started through the object, yet it counts as a tween of the Fadeable component
  // that was found on it.
  EXPECT_EQ(FluentTween::Kill(f), 1);
}

TEST_F(FluentTweenTest, FadeDiesWithItsComponent) {
  auto* f = go->AddComponent<Faded>();
  int updates = 0;
  Tween t = DOFade(f, 0, 1).OnUpdate([&] { ++updates; });
  run(0.2f);
  int before = updates;
  // Only the component goes and the object lives on, so the fade has to watch the component and
  // not just its object.
  Destroy(f);
  run(0.5f);
  EXPECT_EQ(updates, before);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(FluentTweenTest, FadeOfAnObjectWithoutFadeableLogsAndDoesNothing) {
  Tween t = DOFade(go, 0, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(Log::contains("nothing that fades"));
}

TEST_F(FluentTweenTest, ValueTweenEndsWithItsOwner) {
  GameObject* other = GameObject::create("other");
  float kept = 0, owned = 0;
  // Two equal tweens that differ only in their owner. When go is destroyed at 0.5 s its value
  // stays at 8 * 0.5 = 4, while the other reaches 8.
  DOValue([&] { return kept; }, [&](float v) { kept = v; }, 8, 1, *other).SetEase(Ease::Linear);
  DOValue([&] { return owned; }, [&](float v) { owned = v; }, 8, 1, *go).SetEase(Ease::Linear);
  run(0.5f);
  DestroyImmediate(go);
  run(0.5f);
  EXPECT_EQ(kept, 8);
  EXPECT_NEAR(owned, 4, 1e-3f);
}

TEST_F(FluentTweenTest, ALoopingTweenWhoseCallbackDestroysItsOwnerAtOnceStops) {
  // A frame long enough for several cycles: nothing may be set once the first cycle's end destroyed
  // the owner, neither the freed transform nor the setter of a value tween.
  struct Case {
    const char* what;
    bool valueTween;
  };
  for (Case c : {Case{"move, step callback destroys", false}, Case{"value, setter destroys", true}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    // The Ref turns empty when the object is destroyed, so the callbacks can ask whether the owner
    // still lives without touching freed memory.
    Ref<GameObject> owner(go);
    int setsAfterDeath = 0, steps = 0;
    float v = 0;
    if (c.valueTween) {
      DOValue([&] { return v; },
              [&](float x) {
                if (!owner) ++setsAfterDeath;
                v = x;
                // The end of a cycle sets exactly 8, so the owner dies inside the setter, between
                // the value being written and the step callback.
                if (x == 8 && owner) DestroyImmediate(owner.get());
              },
              8, 0.05f, *go)
          .SetLoops(-1)
          .OnStepComplete([&] { ++steps; });
    } else {
      DOMoveX(go, 4, 0.05f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] {
        ++steps;
        DestroyImmediate(owner.get());
      });
    }
    Engine::get().step(0.3f);
    EXPECT_FALSE(owner);
    EXPECT_EQ(setsAfterDeath, 0);
    // In the value case the owner is gone before the step callback is due, so it never runs. In
    // the move case that callback does the destroying, so it has run once.
    EXPECT_EQ(steps, c.valueTween ? 0 : 1);
    EXPECT_EQ(FluentTween::TotalPlayingTweens(), 0);
    // One more frame, to show that nothing is left behind that would still reach for the freed
    // object.
    Engine::get().step(0.3f);
  }
}

TEST_F(FluentTweenTest, NegativeDurationFinishesAtOnceWithALogLine) {
  int completes = 0;
  DOMoveX(go, 4, -1).OnComplete([&] { ++completes; });
  Engine::get().step(1.f / 60);
  EXPECT_EQ(x(), 4);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(Log::contains("not usable"));
}

TEST_F(FluentTweenTest, ResetDropsEveryTween) {
  Tween t = DOMoveX(go, 4, 1);
  Engine::reset();
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(FluentTween::TotalPlayingTweens(), 0);
}

TEST_F(FluentTweenTest, ValueOwnedByAComponentFallsSilentTheFrameItIsDestroyed) {
  auto* owner = go->AddComponent<Faded>();
  float v = 0;
  DOValue([&] { return v; }, [&](float x) { v = x; }, 8, 1, *owner).SetEase(Ease::Linear);
  run(0.5f);
  Destroy(owner);  // still in memory until the frame ends
  // This frame would take v from 4 to 4.8. It must stay at 4 although the component's memory is
  // still there, so the check looks at the pending destruction and not only at whether the object
  // exists.
  Engine::get().step(0.1f);
  EXPECT_NEAR(v, 4, 1e-3f);
}
