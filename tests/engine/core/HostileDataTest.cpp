// Data files made to hurt: deep nesting, templates that include themselves, non-finite numbers, mistyped sprite
// settings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/NumberRange.h"
#include "engine/core/Resources.h"
#include "engine/render/ParticleSystem.h"

using namespace gx;

namespace {
std::string nested(size_t depth, const std::string& inner = "") {
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

class HostileDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    Resources::clearCache();
    echo_ = Log::echo();
    Log::setEcho(false);
    Log::take();
  }
  void TearDown() override {
    Engine::reset();
    Resources::clearCache();
    Log::take();
    Log::setEcho(echo_);
  }
  static size_t objectCount() {
    size_t n = 0;
    Engine::get().forEachObject([&](GameObject&) { ++n; });
    return n;
  }
  void addTemplate(const std::string& path, const std::string& text) {
    auto p = std::make_shared<Prefab>();
    p->path = path;
    p->data = *parseJson(text);
    Resources::addTemplate(path, p);
  }
  bool echo_ = true;
};
}  // namespace

// Depth is refused at the parse boundary; brackets inside strings are text, not nesting.
TEST_F(HostileDataTest, NestingIsCheckedBeforeAnythingRecurses) {
  struct Case {
    const char* name;
    std::string text;
    bool parses;
  };
  const Case cases[] = {
      {"at the limit", nested(kMaxJsonDepth), true},
      {"one past the limit", nested(kMaxJsonDepth + 1), false},
      {"a hundred thousand deep", nested(100000), false},
      {"objects", std::string(100000, '{') + "", false},
      {"brackets in a string", "[\"" + std::string(100000, '[') + "\"]", true},
      {"escaped quote in a string", "[\"\\\"[[[[\"]", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string err;
    auto j = parseJson(c.text, &err);
    EXPECT_EQ(j.has_value(), c.parses) << err;
    if (!c.parses && c.text.front() == '[') {
      EXPECT_NE(err.find("nested deeper than"), std::string::npos) << err;
    }
  }
}

// Expansion is bounded in depth and in breadth, and says so once.
TEST_F(HostileDataTest, TemplateExpansionIsBudgeted) {
  struct Case {
    const char* name;
    std::string text;
    const char* logged;
  };
  std::string children = R"({"name":"n","children":[)";
  std::string close = "]}";
  std::string deep;
  for (int i = 0; i < 200; ++i) deep += children;
  deep += "{}";
  for (int i = 0; i < 200; ++i) deep += close;
  const Case cases[] = {
      {"includes itself", R"({"name":"t","children":[{"template":"h/self"}]})", "includes itself"},
      {"includes itself twice", R"({"name":"t","children":[{"template":"h/self"},{"template":"h/self"}]})",
       "includes itself"},
      {"includes itself below a child", R"({"name":"t","children":[{"name":"c","children":[{"template":"h/self"}]}]})",
       "includes itself"},
      {"objects two hundred deep", deep, "object tree too deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::reset();
    Resources::clearCache();
    Log::take();
    addTemplate("h/self", c.text);
    GameObject* g = Instantiate(Resources::loadTemplate("h/self"));
    EXPECT_TRUE(g);
    EXPECT_LE(objectCount(), 70u);
    EXPECT_TRUE(Log::contains(c.logged));
  }
}

// Two templates that each hold two copies of the next: a doubling chain stops at the object budget.
TEST_F(HostileDataTest, DoublingTemplatesStopAtTheObjectBudget) {
  for (int i = 0; i < 20; ++i) {
    std::string next = "h/t" + std::to_string(i + 1);
    addTemplate("h/t" + std::to_string(i),
                R"({"name":"t","children":[{"template":")" + next + R"("},{"template":")" + next + R"("}]})");
  }
  addTemplate("h/t20", R"({"name":"leaf"})");
  GameObject* g = Instantiate(Resources::loadTemplate("h/t0"));
  EXPECT_TRUE(g);
  // 2^16 objects would be built without the nesting cap, 2^21 without any.
  EXPECT_LE(objectCount(), 4096u);
  size_t errors = 0;
  for (auto& l : Log::take())
    if (l.level == LogLine::Level::Error) ++errors;
  EXPECT_EQ(errors, 1u);  // told once, not once per refused object
}

// Integer fields, the layer and positions from a scene: out of range or non-finite reads as the default.
TEST_F(HostileDataTest, NonFiniteAndHugeNumbersReadAsDefaults) {
  auto scene = parseJson(R"({"objects":[{"name":"p","layer":-1e300,"pos":[1e30,-1e300,1e39],"rot":1e39,
      "scale":{"x":"big"},"components":[{"type":"ParticleSystem","emissionRate":1e39,"maxParticles":1e30,
      "burstCount":-1e300}]},{"name":"q","layer":1e30},{"name":"r","layer":3.0,"pos":[1e30,2]}]})");
  ASSERT_TRUE(scene);
  ASSERT_TRUE(buildSceneFromData(Engine::get().activeScene(), *scene, "hostile"));
  GameObject* p = GameObject::Find("p");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->layer, 0);
  EXPECT_EQ(GameObject::Find("q")->layer, 0);
  EXPECT_EQ(GameObject::Find("r")->layer, 3);
  // One bad coordinate spoils the value, which reads as its default, like any mistyped value.
  EXPECT_EQ(p->transform().localPosition(), Vec3::zero());
  // A large but finite float is a position like any other.
  EXPECT_EQ(GameObject::Find("r")->transform().localPosition(), (Vec3{1e30f, 2, 0}));
  EXPECT_EQ(p->transform().localScale(), Vec3::one());
  auto* ps = p->GetComponent<ParticleSystem>();
  ASSERT_TRUE(ps);
  ParticleSystem defaults;
  EXPECT_EQ(ps->emissionRate, defaults.emissionRate);
  EXPECT_EQ(ps->maxParticles, defaults.maxParticles);
  EXPECT_EQ(ps->burstCount, defaults.burstCount);
  for (const char* field : {"\"layer\"", "\"pos\"", "\"scale\"", "emissionRate", "maxParticles", "burstCount"})
    EXPECT_TRUE(Log::contains(field)) << field;
}

// A rate set in code may be anything; emission never owes more than the system can hold.
TEST_F(HostileDataTest, EmissionRateOfAnySizeStaysWithinMaxParticles) {
  const float rates[] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN(), -1e30f, 3e38f};
  for (float rate : rates) {
    SCOPED_TRACE(rate);
    Engine::reset();
    auto* g = GameObject::create("fx");
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->maxParticles = 50;
    ps->emissionRate = rate;
    ps->looping = true;
    ps->Play();
    for (int i = 0; i < 5; ++i) ps->Simulate(1.f / 60);
    EXPECT_LE(ps->particleCount(), 50);
  }
}

TEST(NumberRange, WholeNumbersOnlyWhenTheyFit) {
  EXPECT_EQ(wholeNumber<int>(2.9), 2);
  EXPECT_EQ(wholeNumber<int>(-2.9), -2);
  EXPECT_EQ(wholeNumber<int>(2147483647.0), 2147483647);
  EXPECT_EQ(wholeNumber<int>(-2147483648.0), -2147483647 - 1);
  EXPECT_FALSE(wholeNumber<int>(2147483648.0));
  EXPECT_FALSE(wholeNumber<int>(-2147483649.0));
  EXPECT_FALSE(wholeNumber<int>(std::nan("")));
  EXPECT_FALSE(wholeNumber<int>(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(wholeNumber<long>(1e30));
  EXPECT_EQ(wholeNumber<long>(Json(9007199254740993LL)), 9007199254740993L);  // exact, not through double
  EXPECT_FALSE(wholeNumber<int>(Json(18446744073709551615ULL)));
  EXPECT_FALSE(wholeNumber<int>(Json("3")));
  EXPECT_FALSE(finiteFloat(1e39));
  EXPECT_EQ(finiteFloat(Json(1.5)), 1.5f);
}

// Each setting stands alone, and a file that is not an object reads like one with every value mistyped.
TEST_F(HostileDataTest, SpriteSettingsDefaultPerValue) {
  struct Case {
    const char* name;
    const char* text;
    float ppu;
    Vec2 pivot;
    float borderLeft;
    int warnings;
  };
  const Case cases[] = {
      {"all good", R"({"ppu":50,"pivot":[0,1],"border":[4,4,4,4]})", 50, {0, 1}, 4, 0},
      {"ppu mistyped", R"({"ppu":"fifty","pivot":[0,1],"border":[4,4,4,4]})", 100, {0, 1}, 4, 1},
      {"ppu zero", R"({"ppu":0,"border":[4,4,4,4]})", 100, {0.5f, 0.5f}, 4, 1},
      {"pivot mistyped", R"({"ppu":50,"pivot":[0,"top"],"border":[4,4,4,4]})", 50, {0.5f, 0.5f}, 4, 1},
      {"border short", R"({"ppu":50,"border":[4,4]})", 50, {0.5f, 0.5f}, 0, 1},
      {"border negative", R"({"ppu":50,"border":[-4,4,4,4]})", 50, {0.5f, 0.5f}, 0, 1},
      {"everything mistyped", R"({"ppu":[],"pivot":{},"border":"wide"})", 100, {0.5f, 0.5f}, 0, 3},
      {"not an object", R"([50,[0,1]])", 100, {0.5f, 0.5f}, 0, 1},
      {"not JSON", "ppu=50", 100, {0.5f, 0.5f}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log::take();
    Sprite s;
    readSpriteSettings(c.text, "s.sprite.json", s);
    EXPECT_EQ(s.pixelsPerUnit, c.ppu);
    EXPECT_EQ(s.pivot, c.pivot);
    EXPECT_EQ(s.border[0], c.borderLeft);
    EXPECT_EQ(static_cast<int>(Log::take().size()), c.warnings);
  }
}
