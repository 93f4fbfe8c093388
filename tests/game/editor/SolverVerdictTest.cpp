// The verdict's answers come on the main thread, for the latest level only, and never after the label is gone.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/editor/SolverVerdict.h"

namespace gravenix {
namespace {

gx::Json level(int n, int keyY, gx::Json others) {
  gx::Json b = gx::Json::array();
  b.push_back({{"x", 0}, {"y", keyY}, {"w", 2}, {"h", 1}});
  for (auto& o : others) b.push_back(o);
  return {{"b", b}, {"e", {{"x", n}, {"y", keyY}}}, {"w", n}, {"h", n}};
}

// A crowded 20x20 board whose search takes far longer than a frame.
gx::Json crowded() {
  gx::Json others = gx::Json::array();
  for (int x = 2; x < 20; x += 2)
    for (int y = 0; y < 18; y += 4) others.push_back({{"x", x}, {"y", y}, {"w", 1}, {"h", 3}});
  return level(20, 17, others);
}

class SolverVerdictTest : public ::testing::Test {
 protected:
  gx::GameObject* go = nullptr;
  SolverVerdict* v = nullptr;
  gx::Text* label = nullptr;

  void SetUp() override {
    gx::Engine::reset();
    go = gx::GameObject::create("txtVerdict");
    go->AddComponent<gx::RectTransform>();
    label = go->AddComponent<gx::Text>();
    v = go->AddComponent<SolverVerdict>();
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) gx::Engine::get().step(1.f / 60);
  }
  void settle() {
    for (int i = 0; i < 400 && v->busy(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      frames(1);
    }
  }
};

TEST_F(SolverVerdictTest, OnlyTheLatestLevelIsAnswered) {
  v->check(crowded());
  EXPECT_EQ(label->text, "Solving...");
  v->check(level(6, 2, gx::Json::array()));
  settle();
  EXPECT_EQ(label->text, "Solvable in 1 move");
  frames(10);
  EXPECT_EQ(label->text, "Solvable in 1 move") << "the dropped search never writes";
  v->check(nullptr);
  EXPECT_EQ(label->text, "");
}

TEST_F(SolverVerdictTest, ASearchTooLargeForItsBudgetSaysSo) {
  v->budgetBytes = 1 << 16;
  v->check(crowded());
  settle();
  EXPECT_EQ(label->text, "Too many positions to decide here");
}

TEST_F(SolverVerdictTest, ALabelDestroyedMidSearchIsNeverWritten) {
  v->check(crowded());
  gx::Ref<gx::GameObject> ref(go);
  gx::DestroyImmediate(go);
  frames(5);
  EXPECT_FALSE(ref);
}

TEST_F(SolverVerdictTest, WithoutThreadsTheSearchEndsWithinTheCallAndIsShownNextFrame) {
  v->threaded = false;
  struct Case {
    const char* name;
    gx::Json level;
    const char* shown;
  };
  gx::Json atExit = level(6, 2, gx::Json::array());
  atExit["b"][0]["x"] = 4;  // the key block on the cell next to the exit
  for (const Case& c : {Case{"open", level(6, 2, gx::Json::array()), "Solvable in 1 move"},
                        Case{"at the exit", atExit, "Already solved: the key block stands at the exit"},
                        Case{"crowded", crowded(), "Too many positions to decide here"}}) {
    SCOPED_TRACE(c.name);
    const auto started = std::chrono::steady_clock::now();
    v->check(c.level);
    const auto took = std::chrono::steady_clock::now() - started;
    // Nothing runs beside the frame: the answer is there when check returns, cut short by the deadline.
    EXPECT_LT(took, std::chrono::milliseconds(500));
    frames(1);
    EXPECT_FALSE(v->busy());
    EXPECT_EQ(label->text, c.shown);
  }
}

TEST_F(SolverVerdictTest, AKeyBlockAlreadyAtTheExitIsCalledSolved) {
  gx::Json atExit = level(6, 2, gx::Json::array());
  atExit["b"][0]["x"] = 4;
  v->check(atExit);
  settle();
  EXPECT_EQ(label->text, "Already solved: the key block stands at the exit");
}

}  // namespace
}  // namespace gravenix
