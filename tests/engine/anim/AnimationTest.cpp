// Curve sampling, wrap modes, Animation playback on game time, clips from data and from resource files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/tween/Fadeable.h"

using namespace gx;

namespace {

using Interp = AnimationCurve::Interpolation;
using Wrap = AnimationClip::WrapMode;

class Faded : public Component, public Fadeable {
 public:
  float a = 1;
  float alpha() const override { return a; }
  void setAlpha(float v) override { a = v; }
};

AnimationCurve line(Interp i, float v0, float v1, float t1 = 1) {
  return AnimationCurve({{0, v0, i, {}, {}}, {t1, v1, i, {}, {}}});
}

std::shared_ptr<AnimationClip> growClip(Wrap wrap) {
  auto c = std::make_shared<AnimationClip>();
  c->name = "grow";
  c->length = 1;
  c->wrapMode = wrap;
  c->curves.push_back({AnimationClip::Property::ScaleX, line(Interp::Linear, 1, 2)});
  return c;
}

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    Log::take();
    go = GameObject::create("sprite");
  }
  void run(float seconds, float dt = 0.05f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) Engine::get().step(std::min(dt, seconds - t));
  }
  float sx() const { return go->transform().localScale().x; }
  GameObject* go = nullptr;
};

}  // namespace

TEST(AnimationCurveTest, SegmentsAtHandComputedPoints) {
  struct Case {
    AnimationCurve curve;
    float t;
    float expected;
    const char* what;
  };
  const Case cases[] = {
      {line(Interp::Linear, 0, 10), 0.25f, 2.5f, "linear"},
      {line(Interp::Smooth, 0, 10), 0.25f, 1.5625f, "smooth, flat ends: 10 * (3s^2 - 2s^3)"},
      {line(Interp::Smooth, 0, 10), 0.5f, 5, "smooth midpoint"},
      {line(Interp::Constant, 4, 10), 0.99f, 4, "constant holds until the next key"},
      {line(Interp::Linear, 3, 10), -1, 3, "before the first key"},
      {line(Interp::Linear, 3, 10), 5, 10, "after the last key"},
      {AnimationCurve(
           {{0, 0, Interp::Smooth, {}, {}}, {1, 5, Interp::Smooth, {}, {}}, {2, 10, Interp::Smooth, {}, {}}}),
       0.5f, 1.875f, "middle key takes its neighbours' slope 5"},
      {AnimationCurve({{0, 0, Interp::Smooth, {}, 10.f}, {1, 10, Interp::Smooth, 10.f, {}}}), 0.3f, 3,
       "given tangents along the chord make a straight line"},
      {AnimationCurve(), 0.5f, 0, "empty"},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-4f) << c.what;
}

TEST(AnimationCurveTest, KeysFromDataSortedAndBadOnesSkipped) {
  Log::take();
  auto j = Json::parse(R"({"interpolation": "linear", "keys": [[1, 10], "junk", {"time": 0, "value": 0}, [0.5]]})");
  AnimationCurve c = AnimationCurve::fromJson(j, "test");
  ASSERT_EQ(c.keys().size(), 2u);
  EXPECT_EQ(c.keys()[0].time, 0);
  EXPECT_NEAR(c.Evaluate(0.5f), 5, 1e-4f);
  EXPECT_TRUE(Log::contains("key 1 is not [time, value]"));
  EXPECT_TRUE(Log::contains("key 3 is not [time, value]"));
}

TEST(AnimationClipTest, WrapModes) {
  struct Case {
    Wrap mode;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Wrap::Loop, 2.5f, 0.5f},       {Wrap::Loop, -0.25f, 0.75f},  {Wrap::PingPong, 1.25f, 0.75f},
      {Wrap::PingPong, 2.25f, 0.25f}, {Wrap::PingPong, 0.4f, 0.4f}, {Wrap::Once, 1.5f, 1},
      {Wrap::ClampForever, -1, 0},    {Wrap::ClampForever, 7, 1},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(AnimationClip::wrapTime(c.mode, c.t, 1), c.expected, 1e-5f)
        << "mode " << static_cast<int>(c.mode) << " at " << c.t;
  EXPECT_EQ(AnimationClip::wrapTime(Wrap::Loop, 3, 0), 0);  // an empty clip has one moment
}

TEST_F(AnimationTest, PlaybackByWrapMode) {
  struct Case {
    Wrap mode;
    float after;
    float scale;
    bool playing;
  };
  const Case cases[] = {
      {Wrap::Once, 0.5f, 1.5f, true},   {Wrap::Once, 1.2f, 2, false},         {Wrap::ClampForever, 1.5f, 2, true},
      {Wrap::Loop, 1.25f, 1.25f, true}, {Wrap::PingPong, 1.25f, 1.75f, true},
  };
  for (const auto& c : cases) {
    SetUp();
    auto* anim = go->AddComponent<Animation>();
    anim->AddClip(growClip(c.mode));
    run(c.after);
    EXPECT_NEAR(sx(), c.scale, 1e-3f) << "mode " << static_cast<int>(c.mode) << " after " << c.after;
    EXPECT_EQ(anim->IsPlaying("grow"), c.playing) << "mode " << static_cast<int>(c.mode);
  }
}

TEST_F(AnimationTest, OnceLandsOnTheLastFrameExactlyAndRewinds) {
  auto* anim = go->AddComponent<Animation>();
  anim->AddClip(growClip(Wrap::Once));
  run(1.3f, 0.07f);
  EXPECT_EQ(sx(), 2);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(anim->state("grow")->time, 0);
}

TEST_F(AnimationTest, PlayAtAnyPositionAndSpeed) {
  auto* anim = go->AddComponent<Animation>();
  anim->playAutomatically = false;
  anim->AddClip(growClip(Wrap::ClampForever));
  run(0.1f);
  EXPECT_EQ(sx(), 1);  // nothing plays by itself
  AnimationState* s = anim->state("grow");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->length(), 1);
  s->enabled = true;
  s->time = 0.75f;
  anim->Sample();
  EXPECT_NEAR(sx(), 1.75f, 1e-4f);
  anim->Stop();
  s->setNormalizedTime(0.25f);
  s->speed = 2;
  ASSERT_TRUE(anim->Play("grow"));
  EXPECT_NEAR(sx(), 1.25f, 1e-4f);  // shown at once from where the state stood
  run(0.25f);
  EXPECT_NEAR(sx(), 1.75f, 1e-3f);
  EXPECT_NEAR(s->normalizedTime(), 0.75f, 1e-3f);
}

TEST_F(AnimationTest, PlayingOneClipStopsTheOther) {
  auto* anim = go->AddComponent<Animation>();
  anim->AddClip(growClip(Wrap::Loop));
  auto spin = std::make_shared<AnimationClip>();
  spin->name = "spin";
  spin->length = 1;
  spin->wrapMode = Wrap::Loop;
  spin->curves.push_back({AnimationClip::Property::RotationZ, line(Interp::Linear, 0, 360)});
  anim->AddClip(spin);
  run(0.1f);
  EXPECT_TRUE(anim->IsPlaying("grow"));  // the first clip is the default
  anim->Play("spin");
  run(0.25f);
  EXPECT_FALSE(anim->IsPlaying("grow"));
  EXPECT_NEAR(go->transform().localRotation(), 90, 1e-2f);
  EXPECT_FALSE(anim->Play("nope"));
  EXPECT_TRUE(Log::contains("no clip named 'nope'"));
}

TEST_F(AnimationTest, AlphaGoesThroughFadeable) {
  auto* f = go->AddComponent<Faded>();
  auto* anim = go->AddComponent<Animation>();
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "fade";
  clip->length = 1;
  clip->curves.push_back({AnimationClip::Property::Alpha, line(Interp::Linear, 0, 1)});
  clip->curves.push_back({AnimationClip::Property::PositionY, line(Interp::Linear, 0, -4)});
  anim->AddClip(clip);
  run(0.5f);
  EXPECT_NEAR(f->a, 0.5f, 1e-3f);
  EXPECT_NEAR(go->transform().localPosition().y, -2, 1e-3f);
  EXPECT_EQ(go->transform().localScale(), Vec3::one());  // untouched properties stay
}

TEST_F(AnimationTest, AlphaWithoutFadeableIsLoggedOnce) {
  auto* anim = go->AddComponent<Animation>();
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "fade";
  clip->length = 1;
  clip->curves.push_back({AnimationClip::Property::Alpha, line(Interp::Linear, 0, 1)});
  anim->AddClip(clip);
  run(0.3f);
  auto lines = Log::take();
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const LogLine& l) { return l.text.find("nothing on the object fades") != std::string::npos; }),
      1);
}

TEST_F(AnimationTest, ClipsFromDataInlineAndByPathSurviveACopy) {
  auto root = Resources::root();
  Resources::setRoot("tests/engine/anim/data");
  AnimationClip::clearCache();
  Prefab p;
  p.path = "test/animated";
  p.data = Json::parse(R"({"name": "a", "components": [{"type": "Animation", "clip": "pulse", "clips": [
      {"name": "drop", "length": 1, "curves": [{"property": "position.y", "keys": [[0, 0], [1, -1]]}]},
      "anim/pulse"]}]})");
  GameObject* a = Instantiate(p);
  GameObject* copy = Instantiate(a);
  Resources::setRoot(root);
  for (GameObject* g : {a, copy}) {
    ASSERT_NE(g, nullptr);
    auto* anim = g->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->GetClipCount(), 2);
    ASSERT_NE(anim->GetClip("drop"), nullptr);
    EXPECT_EQ(anim->GetClip("pulse")->wrapMode, Wrap::Loop);
  }
  run(1.25f);
  // The default clip plays by itself: 1.25 s into a 1 s loop, a quarter along the rise to 3.
  EXPECT_NEAR(a->transform().localScale().x, 2, 1e-3f);
  EXPECT_NEAR(copy->transform().localScale().x, 2, 1e-3f);
}

TEST_F(AnimationTest, BadClipDataIsLogged) {
  auto clip = AnimationClip::fromJson(Json::parse(R"({"name": "x", "wrapMode": "bounce", "length": -2,
                      "curves": [{"property": "color.r", "keys": [[0, 1]]}, {"property": "scale.y", "keys": [[2, 1]]}]})"),
                                      "test");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->wrapMode, Wrap::Once);
  EXPECT_EQ(clip->curves.size(), 1u);
  EXPECT_EQ(clip->length, 2);  // from the last key
  EXPECT_TRUE(Log::contains("unknown wrapMode"));
  EXPECT_TRUE(Log::contains("unknown property 'color.r'"));
  EXPECT_TRUE(Log::contains("length -2"));
  EXPECT_EQ(AnimationClip::load("anim/missing-clip"), nullptr);
  EXPECT_TRUE(Log::contains("no clip at 'anim/missing-clip'"));
  EXPECT_EQ(AnimationClip::fromJson(Json::array(), "test"), nullptr);
}

TEST_F(AnimationTest, PausedGameTimeHoldsTheClip) {
  auto* anim = go->AddComponent<Animation>();
  anim->AddClip(growClip(Wrap::Loop));
  run(0.2f);
  float before = sx();
  Time::setTimeScale(0);
  run(0.5f);
  EXPECT_EQ(sx(), before);
}
