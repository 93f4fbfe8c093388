// Tests for sprite bounds under pivots, scale, rotation, parents and sliced sizes.
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace gx {
namespace {

// Fills in only the size, pivot and scale fields, with no image loaded. At the default 100 pixels
// per unit, a 100x100 sprite is a 1x1 unit square around its centre.
std::shared_ptr<Sprite> makeSprite(int w, int h, Vec2 pivot = {0.5f, 0.5f}, float ppu = 100) {
  auto s = std::make_shared<Sprite>();
  s->path = "test/sprite";
  s->pixelWidth = w;
  s->pixelHeight = h;
  s->pivot = pivot;
  s->pixelsPerUnit = ppu;
  return s;
}

// Compares x and y within 1e-4, since rotation leaves small float errors; z is not checked. The
// label tells which case failed.
void expectBounds(const Bounds& b, Vec2 mn, Vec2 mx, const char* what) {
  EXPECT_NEAR(b.min.x, mn.x, 1e-4) << what;
  EXPECT_NEAR(b.min.y, mn.y, 1e-4) << what;
  EXPECT_NEAR(b.max.x, mx.x, 1e-4) << what;
  EXPECT_NEAR(b.max.y, mx.y, 1e-4) << what;
}

class SpriteRendererTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::reset(); }
};

TEST_F(SpriteRendererTest, SizeIsPixelsOverPixelsPerUnit) {
  EXPECT_EQ(makeSprite(200, 50)->size(), (Vec2{2, 0.5f}));
  // 64 pixels at 32 per unit give 2 units, so a fixed divisor of 100 would fail here.
  EXPECT_EQ(makeSprite(64, 64, {0.5f, 0.5f}, 32)->size(), (Vec2{2, 2}));
}

TEST_F(SpriteRendererTest, BoundsFollowPivotScaleRotationAndParent) {
  struct Case {
    const char* what;
    Vec2 pivot;
    Vec3 pos;
    float rot;
    Vec3 scale;
    Vec2 mn, mx;
  };
  // The 200x100 sprite measures 2x1 units. With a bottom-left pivot at (1, 1) it spans (1, 1) to
  // (3, 2). Under x scale -1 its 0..2 span becomes -2..0, so min and max must be sorted again
  // after the transform.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0, 0, 0}, 0, {1, 1, 1}, {-1, -0.5f}, {1, 0.5f}},
      {"bottom-left pivot", {0, 0}, {1, 1, 0}, 0, {1, 1, 1}, {1, 1}, {3, 2}},
      {"scaled", {0.5f, 0.5f}, {0, 0, 0}, 0, {2, 3, 1}, {-2, -1.5f}, {2, 1.5f}},
      {"quarter turn swaps the sides", {0.5f, 0.5f}, {0, 0, 0}, 90, {1, 1, 1}, {-0.5f, -1}, {0.5f, 1}},
      {"mirrored by negative scale", {0, 0}, {0, 0, 0}, 0, {-1, 1, 1}, {-2, 0}, {0, 1}},
  };
  for (auto& c : cases) {
    Engine::reset();
    GameObject* go = GameObject::create("s");
    go->transform().setLocalPosition(c.pos);
    go->transform().setLocalRotation(c.rot);
    go->transform().setLocalScale(c.scale);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = makeSprite(200, 100, c.pivot);
    expectBounds(sr->bounds(), c.mn, c.mx, c.what);
  }
}

TEST_F(SpriteRendererTest, ParentPlacementCarriesThrough) {
  GameObject* parent = GameObject::create("p");
  parent->transform().setLocalPosition({5, 0, 0});
  parent->transform().setLocalScale({0.5f, 0.5f, 1});
  GameObject* child = GameObject::create("c", parent);
  child->transform().setLocalPosition({2, 2, 0});
  auto* sr = child->AddComponent<SpriteRenderer>();
  sr->sprite = makeSprite(100, 100);
  // The parent's scale applies to the child's offset as well as its size: the centre is 5 + 2 *
  // 0.5 = 6 across and 2 * 0.5 = 1 up, and the half side is 0.25.
  expectBounds(sr->bounds(), {5.75f, 0.75f}, {6.25f, 1.25f}, "child of a scaled parent");
}

TEST_F(SpriteRendererTest, FlippingKeepsBoundsAndSlicedUsesItsSize) {
  GameObject* go = GameObject::create("s");
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = makeSprite(100, 100);
  // With a centred pivot, mirroring either axis covers the same box.
  sr->flipX = sr->flipY = true;
  expectBounds(sr->bounds(), {-0.5f, -0.5f}, {0.5f, 0.5f}, "flipped");
  sr->drawMode = SpriteDrawMode::Sliced;
  // In sliced mode this size replaces the sprite's own 1x1, so the centred box is 4 wide and 1
  // high.
  sr->size = {4, 1};
  expectBounds(sr->bounds(), {-2, -0.5f}, {2, 0.5f}, "sliced");
}

TEST_F(SpriteRendererTest, WithoutASpriteNothingIsDrawnOrHit) {
  GameObject* go = GameObject::create("s");
  go->transform().setLocalPosition({1, 2, 0});
  auto* sr = go->AddComponent<SpriteRenderer>();
  Bounds b;
  EXPECT_FALSE(sr->worldBounds(b));
  EXPECT_EQ(b.size(), Vec3{});
  // The point is the object's own position, so only the absent sprite can make it miss.
  EXPECT_FALSE(sr->hitTest({1, 2, 0}));
}

TEST_F(SpriteRendererTest, HitTestUsesTheRotatedShapeNotItsBox) {
  GameObject* go = GameObject::create("s");
  go->transform().setLocalRotation(45);
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = makeSprite(100, 100);
  // The half diagonal is about 0.707, so 0.65 is inside, though the unrotated square would end at
  // 0.5.
  EXPECT_TRUE(sr->hitTest({0, 0.65f, 0}));     // along the diamond's tip
  // The diamond holds points where |x| + |y| is at most about 0.707; here the sum is 1.2, while
  // each coordinate alone fits the box.
  EXPECT_FALSE(sr->hitTest({0.6f, 0.6f, 0}));  // inside the box, outside the diamond
}

TEST_F(SpriteRendererTest, FadeAndTintGoThroughTheSharedInterfaces) {
  GameObject* go = GameObject::create("s");
  auto* sr = go->AddComponent<SpriteRenderer>();
  Fadeable& f = *sr;
  Colorable& c = *sr;
  c.setColor({1, 0, 0, 1});
  // Comes after setColor, which sets alpha to 1; the fade must replace alpha alone and keep the
  // red.
  f.setAlpha(0.25f);
  EXPECT_EQ(sr->color(), (Color{1, 0, 0, 0.25f}));
}

}  // namespace
}  // namespace gx
