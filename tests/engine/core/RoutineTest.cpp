// Routines of each wait kind, stopping, and ending with their owner.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"

using namespace gx;

namespace {
// The routines note the frame number at which they run, so a test can read from marks exactly when
// each wait ended. The nested pair writes the constants 100 and 200 instead, because there the
// order is what counts.
struct Runner : Component {
  std::vector<long> marks;
  Routine frames() {
    marks.push_back(Time::frameCount());
    co_await WaitForNextFrame{};
    marks.push_back(Time::frameCount());
    co_await WaitForNextFrame{};
    marks.push_back(Time::frameCount());
  }
  Routine seconds(float s) {
    co_await WaitForSeconds{s};
    marks.push_back(Time::frameCount());
  }
  Routine realtime(float s) {
    co_await WaitForSecondsRealtime{s};
    marks.push_back(Time::frameCount());
  }
  // Taken by value, so the condition lives in the coroutine's own frame after the call returns.
  // Whatever it captures by reference must still outlive the wait.
  Routine until(std::function<bool()> condition) {
    co_await WaitUntil{std::move(condition)};
    marks.push_back(Time::frameCount());
  }
  Routine child() {
    co_await WaitForNextFrame{};
    marks.push_back(100);
  }
  Routine parent() {
    co_await child();
    marks.push_back(200);
  }
  bool destroyedSeen = false;
  // Destroy only marks the object; the handle is read after the end-of-frame wait and is empty
  // only if the removal came first.
  Routine endOfFrame(Ref<GameObject> watched) {
    Destroy(watched.get());
    co_await WaitForEndOfFrame{};
    destroyedSeen = !watched;
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::reset(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) Engine::get().step(1.f / 60);
  }
};
}  // namespace

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  // The routine runs up to its first wait inside StartCoroutine, which gives mark 1 after the
  // single frame already stepped. The next two frames give 2 and 3, and the last of the three
  // finds it finished.
  auto* r = GameObject::create("r")->AddComponent<Runner>();
  frames(1);
  r->StartCoroutine(r->frames());
  frames(3);
  EXPECT_EQ(r->marks, (std::vector<long>{1, 2, 3}));
}

TEST_F(RoutineTest, GameSecondsStopWithTheClockRealSecondsDoNot) {
  auto* r = GameObject::create("r")->AddComponent<Runner>();
  Time::setTimeScale(0);
  r->StartCoroutine(r->seconds(0.1f));
  r->StartCoroutine(r->realtime(0.1f));
  frames(12);
  ASSERT_EQ(r->marks.size(), 1u);  // only the real-time one
  EXPECT_EQ(r->marks[0], 6);       // 6 frames of 1/60 s reach 0.1 s
  Time::setTimeScale(1);
  // Six frames make up the 0.1 s of game time, and the seventh leaves room for rounding.
  frames(7);
  EXPECT_EQ(r->marks.size(), 2u);
}

// After a pause the game clock is behind the real one, so each wait must count on its own clock from where
// that clock stands when the wait begins.
TEST_F(RoutineTest, TimedWaitsCountOnTheirOwnClockFromWhereItStands) {
  // The expected frame count is 0.1 s divided by what the chosen clock gains per frame. Game time
  // gains scale/60, so half speed takes 12 frames and double speed 3; real time ignores the scale
  // and always takes 6.
  struct Row {
    const char* name;
    bool gameTime;
    float scale;
    long frames;  // of 1/60 s after the wait begins
  };
  const Row rows[] = {
      {"game time at full speed", true, 1, 6},   {"game time at half speed", true, 0.5f, 12},
      {"game time at double speed", true, 2, 3}, {"real time at half speed", false, 0.5f, 6},
      {"real time while paused", false, 0, 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Gives every row a fresh engine, so the frame count and both clocks start over and no routine
    // is left from the row before.
    SetUp();
    auto* r = GameObject::create("r")->AddComponent<Runner>();
    Time::setTimeScale(0);
    frames(30);  // half a second of real time, none of game time
    Time::setTimeScale(row.scale);
    long begin = Time::frameCount();
    r->StartCoroutine(row.gameTime ? r->seconds(0.1f) : r->realtime(0.1f));
    // Long enough to catch a wait counted from the wrong clock. A half-speed game wait started
    // from the real clock's 0.5 s would end at 0.6 s, 72 frames on, and leave a late mark instead
    // of none.
    frames(80);
    EXPECT_EQ(r->marks, (std::vector<long>{begin + row.frames}));
  }
  Time::setTimeScale(1);
}

TEST_F(RoutineTest, WaitUntilResumesOnTheFrameAfterItsConditionHolds) {
  auto* r = GameObject::create("r")->AddComponent<Runner>();
  bool open = false;
  int asked = 0;
  // The lambda refers to locals of this test, which stay alive for all the frames stepped below.
  r->StartCoroutine(r->until([&] {
    ++asked;
    return open;
  }));
  frames(5);
  EXPECT_TRUE(r->marks.empty()) << "resumed while the condition was false";
  EXPECT_GE(asked, 5) << "the condition is asked once a frame";
  open = true;
  // Read before stepping, so the first frame that can see the open condition is this number plus
  // one.
  long opened = Time::frameCount();
  frames(3);
  EXPECT_EQ(r->marks, (std::vector<long>{opened + 1}));

  // A condition that already holds does not wait at all.
  r->marks.clear();
  r->StartCoroutine(r->until([] { return true; }));
  // The mark is already there without a frame having been stepped.
  EXPECT_EQ(r->marks, (std::vector<long>{Time::frameCount()}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
  auto* r = GameObject::create("r")->AddComponent<Runner>();
  r->StartCoroutine(r->parent());
  // The parent is waiting for its child, and the child for the next frame, so neither has written
  // anything yet.
  EXPECT_TRUE(r->marks.empty());
  frames(2);
  EXPECT_EQ(r->marks, (std::vector<long>{100, 200}));
}

TEST_F(RoutineTest, EndOfFrameSeesObjectsDestroyedInTheFrame) {
  auto* r = GameObject::create("r")->AddComponent<Runner>();
  auto* victim = GameObject::create("victim");
  r->StartCoroutine(r->endOfFrame(victim));
  frames(1);
  EXPECT_TRUE(r->destroyedSeen);
}

TEST_F(RoutineTest, StoppedOrOrphanedRoutinesNeverResume) {
  auto* a = GameObject::create("a")->AddComponent<Runner>();
  auto* b = GameObject::create("b")->AddComponent<Runner>();
  auto* c = GameObject::create("c")->AddComponent<Runner>();
  // Each start runs to the first wait and leaves one mark; the expectations below need that mark
  // to stay the only one.
  int id = a->StartCoroutine(a->frames());
  b->StartCoroutine(b->frames());
  c->StartCoroutine(c->frames());
  a->StopCoroutine(id);
  Destroy(b->gameObject());
  c->gameObject()->SetActive(false);  // deactivation ends the object's routines
  frames(4);
  EXPECT_EQ(a->marks.size(), 1u);
  EXPECT_EQ(c->marks.size(), 1u);
  // The component b is gone by now, so its marks can't be read. The count of running routines
  // shows that its routine ended as well.
  EXPECT_EQ(Engine::get().routines().count(), 0u);
}
