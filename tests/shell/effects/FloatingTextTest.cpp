// Floating texts: styles and scales, placement, reuse order, real-time clock and bad style codes.
#include "shell/effects/CritText.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/effects/CritTextControler.h"
#include "shell/pools/Pools.h"
#include "tests/shell/KitScene.h"

using namespace gravenix;

namespace {
class FloatingTextTest : public KitScene {
 protected:
  void SetUp() override {
    KitScene::SetUp();
    kit();
    target = gx::GameObject::create("target");
    target->transform().setPosition({2, -1, 0});
  }
  gx::GameObject* raise(const char* text, const EventParam& style) {
    size_t before = Pools::instane->UI_CritText.size();
    EventManager::TriggerEvent("EffectManager_TextCrit", target, text, style);
    auto& list = Pools::instane->UI_CritText;
    // The entry just taken: a new one at the end, or the first idle one that became busy.
    if (list.size() > before) return list.back().get();
    for (auto& e : list)
      if (e->activeSelf()) return e.get();
    return nullptr;
  }
  static float scaleOf(gx::GameObject* g) { return g->transform().localScale().x; }
  gx::GameObject* target = nullptr;
};

struct Style {
  const char* code;
  float start, end;
  bool critColour;
};
}  // namespace

TEST_F(FloatingTextTest, EachStyleStartsLargeSettlesAndIsColoured) {
  for (const Style& s : {Style{"2", 3.5f, 1.5f, false}, Style{"3", 3.5f, 1.5f, false}, Style{"1", 2.5f, 1.0f, true},
                         Style{"0", 2.5f, 1.0f, false}, Style{" -4 ", 2.5f, 1.0f, false}}) {
    SCOPED_TRACE(s.code);
    gx::GameObject* e = raise("hit", s.code);
    ASSERT_NE(e, nullptr);
    auto* c = e->GetComponent<CritTextControler>();
    EXPECT_TRUE(e->activeSelf());
    EXPECT_FLOAT_EQ(scaleOf(e), s.start);
    EXPECT_EQ(c->text->text, "hit");
    EXPECT_EQ(c->text->color(), s.critColour ? c->crit : c->normal);
    run(0.25f);
    EXPECT_FLOAT_EQ(scaleOf(e), s.end);
    run(1.f);
    EXPECT_FALSE(e->activeSelf());
  }
}

TEST_F(FloatingTextTest, ItAppearsAboveTheObjectWithAScatterAndRisesOneUnit) {
  for (int i = 0; i < 8; ++i) {
    gx::GameObject* e = raise("x", "0");
    gx::Vec3 p = e->transform().position();
    EXPECT_NEAR(p.x, 2, 0.5f + 1e-4f);
    EXPECT_FLOAT_EQ(p.y, -0.5f);
    EXPECT_FLOAT_EQ(p.z, 0);
    run(0.35f);
    EXPECT_NEAR(e->transform().position().y, -0.5f, 1e-4f);  // still waiting to rise
    run(0.6f);
    EXPECT_NEAR(e->transform().position().y, 0.5f, 1e-4f);
    run(0.1f);
  }
}

// Near either edge the text pops in at its largest; it slides in so that even that first frame is on screen,
// or, where even the screen is narrower than it, sits in the middle.
TEST_F(FloatingTextTest, BesideAnEdgeItsFirstLargestFrameStaysInsideTheView) {
  gx::Camera* cam = camera();
  const gx::Bounds v = cam->viewBounds();
  for (float x : {v.min.x, v.min.x + 0.2f, v.max.x - 0.2f, v.max.x}) {
    for (const char* style : {"0", "2"}) {
      SCOPED_TRACE(std::to_string(x) + " style " + style);
      target->transform().setPosition({x, -1, 0});
      gx::GameObject* e = raise("Splendid!", style);
      ASSERT_NE(e, nullptr);
      const float half = e->GetComponent<gx::RectTransform>()->size().x * 0.5f * e->transform().lossyScale().x;
      const float at = e->transform().position().x;
      EXPECT_GT(half, 0.f);
      if (2 * half <= v.size().x) {
        EXPECT_GE(at - half, v.min.x - 1e-3f);
        EXPECT_LE(at + half, v.max.x + 1e-3f);
      } else {
        EXPECT_NEAR(at, v.center().x, 1e-3f);  // wider than the view: centred, cut evenly on both sides
      }
      run(1.1f);
    }
  }
}

TEST_F(FloatingTextTest, TwoAtOnceUseTwoEntriesAndAThirdReusesTheFirst) {
  gx::GameObject* a = raise("a", "0");
  gx::GameObject* b = raise("b", "0");
  EXPECT_NE(a, b);
  run(1.1f);
  ASSERT_FALSE(a->activeSelf());
  ASSERT_FALSE(b->activeSelf());
  EXPECT_EQ(raise("c", "1"), a);
  EXPECT_FLOAT_EQ(scaleOf(a), 2.5f);
}

TEST_F(FloatingTextTest, ItPlaysOnRealTimeWhileGameTimeIsStopped) {
  gx::GameObject* e = raise("paused", "2");
  gx::Time::setTimeScale(0);
  run(0.25f);
  EXPECT_FLOAT_EQ(scaleOf(e), 1.5f);
  run(1.f);
  EXPECT_FALSE(e->activeSelf());
}

TEST_F(FloatingTextTest, AStyleThatIsNotADecimalIntegerShowsNothingAndLeavesTheEntryIdle) {
  for (const EventParam& bad : {EventParam("x"), EventParam(""), EventParam("1.5"), EventParam(std::nullopt),
                                EventParam("99999999999"), EventParam("-")}) {
    gx::Log::take();
    EventManager::TriggerEvent("EffectManager_TextCrit", target, "t", bad);
    for (auto& e : Pools::instane->UI_CritText) EXPECT_FALSE(e->activeSelf());
    EXPECT_TRUE(gx::Log::contains("is not a decimal integer")) << bad.value_or("null");
  }
}

TEST_F(FloatingTextTest, WithoutPoolsOrWhileDisabledNothingIsShown) {
  auto* critText = Pools::instane->GetComponent<CritText>();
  critText->setEnabled(false);
  EventManager::TriggerEvent("EffectManager_TextCrit", target, "t", "0");
  EXPECT_TRUE(Pools::instane->UI_CritText.empty());
  critText->setEnabled(true);
  gx::DestroyImmediate(Pools::instane->gameObject());
  EventManager::TriggerEvent("EffectManager_TextCrit", target, "t", "0");
  critText = nullptr;
  bool any = false;
  gx::Engine::get().forEachObject([&](gx::GameObject& g) { any = any || g.name() == "critText"; });
  EXPECT_FALSE(any);
}

TEST_F(FloatingTextTest, ANullObjectIsRefusedWithALogLine) {
  EventManager::TriggerEvent("EffectManager_TextCrit", nullptr, "t", "0");
  EXPECT_TRUE(Pools::instane->UI_CritText.empty());
  EXPECT_TRUE(gx::Log::contains("no object"));
}
