// The scene decorations: passer-by timing and mirroring, toy cars, the pulse of flashRed, the push of Explosion, Head's
// rolls.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/decor/Explosion.h"
#include "game/decor/Head.h"
#include "game/decor/RandomCar.h"
#include "game/decor/RandomEvent.h"
#include "game/decor/Tether.h"
#include "game/decor/ToyCar.h"
#include "game/decor/flashRed.h"
#include "shell/anim/DecorHold.h"

namespace gravenix {
namespace {

using Vennick_gravenix::Explosion;
using Vennick_gravenix::flashRed;

class DecorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::Engine::reset();
    gx::Resources::clearCache();
    gx::Input::clear();
    gx::Screen::setSize(720, 1280);
    auto* camGo = gx::GameObject::create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->transform().setPosition({0, 0, -10});
    camGo->AddComponent<gx::Camera>();
  }
  // A balloon at the centre that a press within 3 units pushes, started.
  gx::Rigidbody2D* balloon() {
    auto* go = gx::GameObject::create("balloon");
    auto* body = go->AddComponent<gx::Rigidbody2D>();
    auto* ex = go->AddComponent<Explosion>();
    ex->Power = 1;
    ex->Radius = 3;
    frames(1);
    return body;
  }
  // A balloon on a string at `at`, as the game panel's are, started.
  gx::Rigidbody2D* tethered(gx::Vec3 at) {
    auto* go = gx::GameObject::create("balloon");
    go->transform().setPosition(at);
    auto* body = go->AddComponent<gx::Rigidbody2D>();
    body->drag = 2.5f;
    go->AddComponent<gravenix::Tether>()->stiffness = 9;
    frames(1);
    return body;
  }
  // Steps of exactly one physics step each, so fixed-rate behaviours run once per frame.
  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) gx::Engine::get().step(dt);
  }
  int walkers() {
    int n = 0;
    gx::Engine::get().forEachObject([&](gx::GameObject& g) { n += g.name().rfind("walker", 0) == 0; }, false);
    return n;
  }
  RandomEvent* passersBy() {
    auto* go = gx::GameObject::create("passersBy");
    auto* ev = go->AddComponent<RandomEvent>();
    auto* l = gx::GameObject::create("posL");
    l->transform().setPosition({-3.9f, -4.7f, 0});
    auto* r = gx::GameObject::create("posR");
    r->transform().setPosition({3.9f, -4.7f, 0});
    ev->posL = l;
    ev->posR = r;
    ev->list = {gx::Resources::loadTemplate("gravenix/prefab/walker")};
    return ev;
  }
};

TEST_F(DecorTest, PassersByComeInTheFirstFrameThenEveryThreeWholeSeconds) {
  RandomEvent* ev = passersBy();
  frames(1);
  EXPECT_EQ(walkers(), 1);
  EXPECT_EQ(ev->time, 3);  // acted at t just above 0: next at floor(t) + 3
  struct Step {
    float until;
    int walkers;
  };
  // Each walk lasts 8 s: the first is gone just after 8 s, a moment before the fourth sets out.
  const Step steps[] = {{2.9f, 1}, {3.1f, 2}, {5.9f, 2}, {6.1f, 3}, {8.1f, 2}, {9.1f, 3}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.until);
    while (gx::Time::timeSinceLevelLoad() < s.until) frames(1);
    EXPECT_EQ(walkers(), s.walkers);
  }
}

TEST_F(DecorTest, APasserByFromTheRightFacesLeftAndBothWalkSixUnits) {
  RandomEvent* ev = passersBy();
  ev->time = 1000;  // only the sends below
  struct Case {
    int side;
    float scaleSign, endX;
  };
  for (Case c : {Case{0, 1, -3.9f + 6}, Case{1, -1, 3.9f - 6}}) {
    SCOPED_TRACE(c.side);
    gx::GameObject* w = ev->send(c.side);
    ASSERT_NE(w, nullptr);
    gx::Ref<gx::GameObject> walker(w);
    EXPECT_GT(w->transform().localScale().x * c.scaleSign, 0);
    EXPECT_FLOAT_EQ(w->transform().position().y, -4.7f);
    frames(200);  // 4 s: half-way
    ASSERT_TRUE(walker);
    EXPECT_NEAR(w->transform().position().x, (c.side == 0 ? -3.9f : 3.9f) + (c.endX - (c.side == 0 ? -3.9f : 3.9f)) / 2,
                0.05);
    frames(205);
    EXPECT_FALSE(walker) << "destroyed when the walk ends";
  }
}

TEST_F(DecorTest, AToyCarDrivesAtToySizeWithItsChildrenHiddenAndIsGoneWhenItArrives) {
  gx::Json data = *gx::parseJson(R"({"name":"toy","components":[],"children":[{"name":"wheel"},{"name":"light"}]})");
  const gx::Prefab tpl{"test/toy", data};
  gx::GameObject* car = ToyCar::drive(tpl, {5, 1, 0}, 180, {-7, 1.5f, 0}, 1);
  ASSERT_TRUE(car);
  gx::Ref<gx::GameObject> ref(car);
  EXPECT_EQ(car->transform().position(), (gx::Vec3{5, 1, 0}));
  EXPECT_EQ(car->transform().rotation(), 180.f);
  EXPECT_EQ(car->transform().localScale(), (gx::Vec3{0.3f, 0.3f, 1}));
  ASSERT_EQ(car->childCount(), 2);
  for (auto& child : car->children()) EXPECT_FALSE(child->activeSelf()) << child->name();
  frames(25);  // half way, at an even pace
  ASSERT_TRUE(ref);
  EXPECT_NEAR(car->transform().position().x, -1, 0.3f);
  frames(40);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ToyCar::pick({}), nullptr);
  EXPECT_EQ(ToyCar::pick({nullptr}), nullptr);
}

TEST_F(DecorTest, RandomCarTakesOneOfItsLooksAndGoesTwoSecondsAfterLeavingTheView) {
  auto* go = gx::GameObject::create("car");
  auto* sr = go->AddComponent<gx::SpriteRenderer>();
  auto* car = go->AddComponent<RandomCar>();
  car->sprite = {gx::Resources::loadSprite("gravenix/decor/walker_b"),
                 gx::Resources::loadSprite("gravenix/decor/walker_c")};
  frames(1);
  ASSERT_TRUE(sr->sprite);
  EXPECT_TRUE(sr->sprite == car->sprite[0] || sr->sprite == car->sprite[1]);
  gx::Ref<gx::GameObject> ref(go);
  car->OnBecameInvisible();
  frames(95);  // 1.9 s
  EXPECT_TRUE(ref);
  frames(10);
  EXPECT_FALSE(ref);
}

TEST_F(DecorTest, FlashRedSwingsBetweenAboutPointThreeAndPointSeven) {
  auto* go = gx::GameObject::create("lamp");
  auto* sr = go->AddComponent<gx::SpriteRenderer>();
  sr->setColor({1, 0, 0, 0.5f});
  auto* f = go->AddComponent<flashRed>();
  frames(1);
  float lo = 1, hi = 0;
  int turns = 0;
  float last = f->spd;
  for (int i = 0; i < 80; ++i) {
    frames(1);
    float a = sr->color().a;
    lo = std::min(lo, a);
    hi = std::max(hi, a);
    if (f->spd != last) {
      ++turns;
      last = f->spd;
      if (turns == 1) {
        EXPECT_NEAR(a, 0.3f, 0.011f) << "falls to about 0.3 first";
      }
      if (turns == 2) {
        EXPECT_GT(a, 0.7f);
        EXPECT_LT(a, 0.72f);
      }
    }
  }
  EXPECT_EQ(turns, 2);
  EXPECT_NEAR(lo, 0.3f, 0.011f);
  EXPECT_NEAR(hi, 0.71f, 0.011f);
}

TEST_F(DecorTest, ExplosionForceFallsOffWithDistanceAndPushesAway) {
  struct Case {
    const char* name;
    gx::Vec3 from;
    float fx, fy;
  };
  // Body at (1, 0); force 100, radius 2.
  const Case cases[] = {
      {"FromTheLeftHalfWay", {0, 0, 0}, 50, 0},  {"FromBelowClose", {1, -0.5f, 0}, 0, 75},
      {"OnTheBodyNoDirection", {1, 0, 0}, 0, 0}, {"AtTheRadius", {-1, 0, 0}, 0, 0},
      {"BeyondTheRadius", {4, 0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* go = gx::GameObject::create("body");
    go->transform().setPosition({1, 0, 0});
    auto* body = go->AddComponent<gx::Rigidbody2D>();
    Explosion::AddExplosionForce(body, 100, c.from, 2);
    EXPECT_NEAR(body->pendingForce().x, c.fx, 1e-3);
    EXPECT_NEAR(body->pendingForce().y, c.fy, 1e-3);
    gx::DestroyImmediate(go);
  }
}

TEST_F(DecorTest, ExplosionAnswersOnlyATouchThatHasJustBegun) {
  gx::Rigidbody2D* body = balloon();
  auto finger = [](Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    gx::Input::handleEvent(e);
  };
  // The finger goes down left of the body (world x about -1.8 at screen x 0.25).
  finger(SDL_FINGERDOWN, 0.25f, 0.5f);
  frames(3);  // the touch begins in the first, pushes in the next physics step, moves the body after it
  EXPECT_GT(body->velocity.x, 0) << "pushed away, to the right";
  EXPECT_NEAR(body->velocity.y, 0, 1e-3);
  gx::Vec2 v = body->velocity;
  finger(SDL_FINGERMOTION, 0.3f, 0.5f);
  frames(2);
  finger(SDL_FINGERUP, 0.3f, 0.5f);
  frames(2);
  EXPECT_FLOAT_EQ(body->velocity.x, v.x) << "moving and lifting fingers do not push";
}

TEST_F(DecorTest, ExplosionAnswersAMousePressAsATouch) {
  gx::Rigidbody2D* body = balloon();
  auto mouse = [](Uint32 type, int x, int y, Uint32 which) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    gx::Input::handleEvent(e);
  };
  const int w = gx::Screen::width(), h = gx::Screen::height();
  // A finger's own copy of a mouse press is not a second press.
  mouse(SDL_MOUSEBUTTONDOWN, w / 4, h / 2, SDL_TOUCH_MOUSEID);
  frames(3);
  EXPECT_FLOAT_EQ(body->velocity.x, 0);
  mouse(SDL_MOUSEBUTTONUP, w / 4, h / 2, SDL_TOUCH_MOUSEID);
  frames(1);
  mouse(SDL_MOUSEBUTTONDOWN, w / 4, h / 2, 0);
  frames(3);
  EXPECT_GT(body->velocity.x, 0) << "pushed away from the press, to the right";
  gx::Vec2 v = body->velocity;
  frames(3);
  mouse(SDL_MOUSEBUTTONUP, w / 4, h / 2, 0);
  frames(2);
  EXPECT_FLOAT_EQ(body->velocity.x, v.x) << "holding and releasing the button do not push";
}

TEST_F(DecorTest, HeadTiltsOnTwoRollsInTenAndComesBack) {
  auto* go = gx::GameObject::create("head");
  auto* head = go->AddComponent<Head>();
  head->time = head->time2 = 1000;
  frames(1);
  struct Case {
    int c;
    float peak;
  };
  for (Case c : {Case{0, 50}, Case{1, -50}, Case{5, 0}}) {
    SCOPED_TRACE(c.c);
    head->tilt(c.c);
    frames(50);  // 1 s: at the far end
    EXPECT_NEAR(go->transform().localRotation(), c.peak, 1);
    frames(52);
    EXPECT_NEAR(go->transform().localRotation(), 0, 1);
  }
  // Without a bubble manager in the scene a scream roll does nothing, and logs nothing.
  gx::Log::take();
  head->scream(0);
  EXPECT_TRUE(gx::Log::take().empty());
}

TEST_F(DecorTest, APushedBalloonSwingsHomeAndComesToRestThere) {
  gx::Rigidbody2D* body = tethered({1, 2, 0});
  gx::GameObject* go = body->gameObject();
  body->velocity = {3, 0};
  frames(25);
  EXPECT_GT(go->transform().position().x, 1.2f) << "the push carries it away first";
  frames(400);  // 8 s: back home to the eye
  // Home exactly and at rest, not creeping by millionths of a unit on every frame (each one drawn again).
  const gx::Vec3 settled = go->transform().position();
  frames(100);
  EXPECT_EQ(go->transform().position().x, settled.x);
  EXPECT_EQ(go->transform().position().y, settled.y);
  EXPECT_FLOAT_EQ(go->transform().position().x, 1);
  EXPECT_FLOAT_EQ(go->transform().position().y, 2);
  EXPECT_EQ(body->velocity.x, 0);
  EXPECT_EQ(body->velocity.y, 0);
}

TEST_F(DecorTest, ABalloonStandsStillUnderAStandingDialogAndSwingsOnAfterIt) {
  gx::Rigidbody2D* body = tethered({0, 0, 0});
  gx::GameObject* go = body->gameObject();
  gx::GameObject* dialog = gx::GameObject::create("dialog");
  gravenix::DecorHold::hold(*dialog);
  body->velocity = {3, 0};
  frames(static_cast<int>(gravenix::DecorHold::kSettle / 0.02) + 2);
  ASSERT_TRUE(gravenix::DecorHold::held());
  const float x = go->transform().position().x;
  EXPECT_GT(std::fabs(x), 0.01f) << "still swinging when the hold begins";
  frames(100);
  EXPECT_FLOAT_EQ(go->transform().position().x, x);
  gravenix::DecorHold::release(*dialog);
  frames(3);
  EXPECT_NE(go->transform().position().x, x) << "the swing it had goes on";
  EXPECT_FALSE(body->isKinematic);
}
}  // namespace
}  // namespace gravenix
