// Collider bounds in world space under offset, rotation and scale, and point queries for hit tests.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"

using namespace gx;

namespace {
// Checks world bounds and point hits of box and circle colliders, then the scene-wide point query.
// Each test places objects through their transforms, reads bounds() or OverlapPoint() straight
// away without stepping a frame, and compares with values worked out by hand. The fixture resets
// the engine first, so colliders left by an earlier test can't answer a query.
class Collider2DTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::reset(); }
};

// Compares with a small tolerance because rotation and scaling need not give exact floats.
void expectBounds(const Bounds& b, Vec2 mn, Vec2 mx) {
  EXPECT_NEAR(b.min.x, mn.x, 1e-4f);
  EXPECT_NEAR(b.min.y, mn.y, 1e-4f);
  EXPECT_NEAR(b.max.x, mx.x, 1e-4f);
  EXPECT_NEAR(b.max.y, mx.y, 1e-4f);
}
}  // namespace

TEST_F(Collider2DTest, BoxTurnsAndShiftsWithItsObject) {
  auto* go = GameObject::create("block");
  go->transform().setPosition({5, 5, 0});
  go->transform().setRotation(90);
  auto* box = go->AddComponent<BoxCollider2D>();
  box->size = {2, 1};
  box->offset = {1, 0};
  // Locally x in [0, 2], y in [-0.5, 0.5]; a quarter turn maps (x, y) to (-y, x).
  expectBounds(box->bounds(), {4.5f, 5}, {5.5f, 7});
  // Unturned, the box would cover x 5 to 7 and y 4.5 to 5.5. The first point is inside only after
  // the turn, the second only before it.
  EXPECT_TRUE(box->OverlapPoint({5, 6.5f}));
  EXPECT_FALSE(box->OverlapPoint({6, 5.2f}));
}

TEST_F(Collider2DTest, BoxUnderAParentsScale) {
  auto* parent = GameObject::create("board");
  parent->transform().setLocalScale({2, 3, 1});
  auto* go = GameObject::create("cell", parent);
  go->transform().setLocalPosition({1, 1, 0});
  auto* box = go->AddComponent<BoxCollider2D>();
  // The parent's scale moves the centre from (1, 1) to (2, 3) and stretches the default 1 by 1 box
  // to 2 by 3, so x runs from 1 to 3 and y from 1.5 to 4.5.
  expectBounds(box->bounds(), {1, 1.5f}, {3, 4.5f});
  EXPECT_TRUE(box->OverlapPoint({2.9f, 4.4f}));
  EXPECT_FALSE(box->OverlapPoint({3.1f, 3}));
}

TEST_F(Collider2DTest, CircleStaysRoundUnderUnevenScale) {
  auto* go = GameObject::create("dot");
  go->transform().setPosition({1, 1, 0});
  go->transform().setLocalScale({2, 1, 1});
  auto* c = go->AddComponent<CircleCollider2D>();
  c->offset = {0.5f, 0};
  // The centre moves with scale (offset 0.5 becomes 1); the radius takes the larger axis.
  expectBounds(c->bounds(), {1, 0}, {3, 2});
  // The centre is (2, 1) and the radius 1. The first point is 0.9 away; the second is inside the
  // bounds but about 1.13 away, so testing the bounds alone would wrongly hit.
  EXPECT_TRUE(c->OverlapPoint({2, 1.9f}));
  EXPECT_FALSE(c->OverlapPoint({2.8f, 1.8f}));
}

TEST_F(Collider2DTest, PointQueryFindsTheTopmostLiveCollider) {
  auto make = [](const char* name, float z) {
    auto* g = GameObject::create(name);
    g->transform().setPosition({0, 0, z});
    auto* b = g->AddComponent<BoxCollider2D>();
    b->size = {2, 2};
    return b;
  };
  auto* back = make("back", 1);
  auto* front = make("front", -1);
  auto* trigger = make("trigger", -2);
  trigger->isTrigger = true;
  auto* hidden = make("hidden", -3);
  hidden->gameObject()->SetActive(false);
  auto* off = make("off", -4);
  off->setEnabled(false);

  // Smaller z is nearer. The hidden and disabled boxes lie in front of the trigger but are
  // skipped, so the trigger wins; passing false leaves triggers out as well.
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), trigger);
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}, false), front);
  auto all = Physics2D::OverlapPointAll({0.5f, 0.5f}, false);
  ASSERT_EQ(all.size(), 2u);
  // The list runs from front to back, so the box at z 1 comes second.
  EXPECT_EQ(all[1], back);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
}
