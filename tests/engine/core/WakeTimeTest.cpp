// When a still screen's loop must come back: each kind of wait tells its due time, and a loop that sleeps
// exactly that long finds it done on the frame it wakes for, on the wall's clock.
#include "engine/core/WakeTime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/tween/FluentTween.h"

using namespace gx;

namespace {
constexpr double kPoll = 0.1;

struct Waiter : Component {
  bool done = false;
  Routine game(float s) {
    co_await WaitForSeconds{s};
    done = true;
  }
  Routine real(float s) {
    co_await WaitForSecondsRealtime{s};
    done = true;
  }
  Routine until() {
    co_await WaitUntil{[] { return false; }};
  }
  Routine frames() {
    for (;;) co_await WaitForNextFrame{};
  }
};

class WakeTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    WakeTime::take();
    Engine::get().step(1.f / 60);
  }
  void TearDown() override { Time::setTimeScale(1); }
  Waiter& waiter() { return *GameObject::create("w")->AddComponent<Waiter>(); }
  // What the desktop loop does on a still screen: sleep until the soonest due time, then run one frame.
  double sleepAndStep() {
    const double due = Engine::get().secondsToDue(kPoll);
    Engine::get().step(static_cast<float>(due), static_cast<float>(due));
    return due;
  }
};
}  // namespace

TEST_F(WakeTimeTest, EachWaitTellsItsDueTimeInRealSeconds) {
  struct Case {
    std::string name;
    float timeScale;
    std::function<void(Waiter&)> start;
    double due;
  };
  const Case cases[] = {
      {"game seconds", 1, [](Waiter& w) { w.StartCoroutine(w.game(2.5f)); }, 2.5},
      {"game seconds at half speed", 0.5f, [](Waiter& w) { w.StartCoroutine(w.game(2.5f)); }, 5.0},
      {"game seconds while paused", 0, [](Waiter& w) { w.StartCoroutine(w.game(2.5f)); }, WakeTime::kNever},
      {"real seconds while paused", 0, [](Waiter& w) { w.StartCoroutine(w.real(2.5f)); }, 2.5},
      {"a condition", 1, [](Waiter& w) { w.StartCoroutine(w.until()); }, kPoll},
      {"frame after frame", 1, [](Waiter& w) { w.StartCoroutine(w.frames()); }, kPoll},
      {"a tween's delay", 1,
       [](Waiter& w) { DOMoveX(w.gameObject(), 10, 1).SetDelay(1.5f); }, 1.5},
      {"a game-time tween while paused", 0,
       [](Waiter& w) { DOMoveX(w.gameObject(), 10, 1).SetDelay(1.5f); }, WakeTime::kNever},
      {"a real-time tween's delay while paused", 0,
       [](Waiter& w) { DOMoveX(w.gameObject(), 10, 1).SetDelay(1.5f).SetUpdate(true); }, 1.5},
      {"a moving tween", 1, [](Waiter& w) { DOMoveX(w.gameObject(), 10, 1); }, kPoll},
      {"a delayed destroy", 1, [](Waiter& w) { Destroy(w.gameObject(), 4); }, 4.0},
      {"an ask from Update", 1, [](Waiter&) { WakeTime::within(0.7); }, 0.7},
      {"an ask in game time while paused", 0, [](Waiter&) { WakeTime::withinGameTime(0.7); }, WakeTime::kNever},
      {"nothing at all", 1, [](Waiter&) {}, WakeTime::kNever},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::reset();
    WakeTime::take();
    Engine::get().step(1.f / 60);
    Time::setTimeScale(c.timeScale);
    c.start(waiter());
    EXPECT_NEAR(Engine::get().secondsToDue(kPoll), c.due, 1e-4);
  }
}

TEST_F(WakeTimeTest, ALoopSleepingUntilTheDueTimeFindsTheWaitOverOnTheFrameItWakesFor) {
  // Longer than the engine's longest frame: a frame that slept because nothing was due counts in full.
  for (bool real : {false, true}) {
    SCOPED_TRACE(real ? "real seconds" : "game seconds");
    Waiter& w = waiter();
    const double start = Time::realtimeSinceStartup();
    w.StartCoroutine(real ? w.real(2.f) : w.game(2.f));
    const double due = sleepAndStep();
    EXPECT_NEAR(due, 2.0, 1e-4);
    EXPECT_TRUE(w.done);
    EXPECT_NEAR(Time::realtimeSinceStartup() - start, 2.0, 1e-3);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 2.0, 1e-3);
  }
}

TEST_F(WakeTimeTest, AFrameThatDidNotWaitIsStillCutToTheLongestFrame) {
  Engine::get().step(2.f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Engine::get().time().maximumDeltaTime);
  Engine::get().step(2.f, 1.5f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.5f + Engine::get().time().maximumDeltaTime);
}

TEST_F(WakeTimeTest, AsksAreForgottenOnceTakenAndTheSoonestWins) {
  WakeTime::within(3);
  WakeTime::within(0.25);
  WakeTime::within(-1);  // already late: now
  EXPECT_DOUBLE_EQ(WakeTime::take(), 0);
  EXPECT_DOUBLE_EQ(WakeTime::take(), WakeTime::kNever);
}

TEST_F(WakeTimeTest, AWakeFromAnotherThreadReachesTheLoopsWaker) {
  static std::atomic<int> woken{0};
  WakeTime::now();  // no waker yet: nothing happens
  WakeTime::setWaker([] { ++woken; });
  std::thread([] { WakeTime::now(); }).join();
  WakeTime::setWaker(nullptr);
  WakeTime::now();
  EXPECT_EQ(woken.load(), 1);
}
