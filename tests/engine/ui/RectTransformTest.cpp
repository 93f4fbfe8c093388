// Tests for rectangle corners, anchor arithmetic and anchoredPosition staying consistent with localPosition.
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/UiLayout.h"

namespace gx {
namespace {

// Checks how a rectangle's anchors, pivot, sizeDelta and anchored position turn into corners and a
// local position, and back again. SetUp gives each test a 400 by 200 parent with one child, so the
// parent's space runs from -200 to 200 across and from -100 to 100 up. The expected numbers follow
// from that: an anchor picks a point of the parent, and the anchored position is the offset of the
// child's pivot from it.
class RectTransformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    parentGo = GameObject::create("parent");
    parent = parentGo->AddComponent<RectTransform>();
    parent->sizeDelta = {400, 200};
    childGo = GameObject::create("child", parentGo);
    child = childGo->AddComponent<RectTransform>();
  }
  GameObject* parentGo = nullptr;
  GameObject* childGo = nullptr;
  RectTransform* parent = nullptr;
  RectTransform* child = nullptr;
};

TEST_F(RectTransformTest, CornersRunLowerLeftUpperLeftUpperRightLowerRight) {
  child->sizeDelta = {100, 50};
  // With the pivot at the lower-left corner, the child's own origin is that corner and no
  // coordinate is negative.
  child->pivot = {0, 0};
  Vec3 c[4];
  child->GetLocalCorners(c);
  EXPECT_EQ(c[0], (Vec3{0, 0, 0}));
  EXPECT_EQ(c[1], (Vec3{0, 50, 0}));
  EXPECT_EQ(c[2], (Vec3{100, 50, 0}));
  EXPECT_EQ(c[3], (Vec3{100, 0, 0}));

  parentGo->transform().setLocalPosition({10, 20, 0});
  parentGo->transform().setLocalScale({2, 2, 1});
  child->setAnchoredPosition({5, 5});
  child->GetWorldCorners(c);
  // The parent's scale applies before its offset: 10 + 2 * 5 = 20 and 20 + 2 * 5 = 30. The
  // opposite corner is 10 + 2 * 105 = 220 and 20 + 2 * 55 = 130.
  EXPECT_EQ(c[0], (Vec3{20, 30, 0}));
  EXPECT_EQ(c[2], (Vec3{220, 130, 0}));
}

TEST_F(RectTransformTest, AnchorsPlaceAndSizeTheRectangleInItsParent) {
  struct Case {
    const char* what;
    Vec2 aMin, aMax, pivot, sizeDelta, anchored;
    Rect rect;      // in own space
    Vec2 localPos;  // in the parent's space (parent rect is -200..200 x -100..100)
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}, {0, 0}},
      {"stretched full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {0, 0}},
      {"stretched with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {-190, -95, 380, 190}, {0, 0}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {80, 40}, {10, -10}, {0, -40, 80, 40}, {-190, 90}},
      {"bottom-right, centre pivot", {1, 0}, {1, 0}, {0.5f, 0.5f}, {20, 20}, {-10, 10}, {-10, -10, 20, 20}, {190, -90}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 0}, {-200, -60, 400, 60}, {0, 100}},
  };
  // One child serves all the cases, so each sets all five inputs and nothing carries over from the
  // case before.
  for (auto& c : cases) {
    child->anchorMin = c.aMin;
    child->anchorMax = c.aMax;
    child->pivot = c.pivot;
    child->sizeDelta = c.sizeDelta;
    child->setAnchoredPosition(c.anchored);
    // For the inset case the width is 400 - 20 = 380 and the height 200 - 10 = 190, centred on the
    // pivot. For the top-left case the anchor point (-200, 100) plus (10, -10) gives the local
    // position (-190, 90).
    EXPECT_EQ(child->rect(), c.rect) << c.what;
    EXPECT_NEAR(childGo->transform().localPosition().x, c.localPos.x, 1e-4) << c.what;
    EXPECT_NEAR(childGo->transform().localPosition().y, c.localPos.y, 1e-4) << c.what;
    EXPECT_NEAR(child->anchoredPosition().x, c.anchored.x, 1e-4) << c.what;
    EXPECT_NEAR(child->anchoredPosition().y, c.anchored.y, 1e-4) << c.what;
  }
}

TEST_F(RectTransformTest, ParentResizeKeepsAnchoredPositionAndStretches) {
  child->setAnchors({1, 1}, {1, 1});
  child->setAnchoredPosition({-30, -30});
  GameObject* fillGo = GameObject::create("fill", parentGo);
  auto* fill = fillGo->AddComponent<RectTransform>();
  fill->anchorMin = {0, 0};
  fill->anchorMax = {1, 1};
  fill->sizeDelta = {0, 0};

  parent->sizeDelta = {600, 300};
  UiLayout::run(*parentGo);
  EXPECT_EQ(child->anchoredPosition(), (Vec2{-30, -30}));
  // The top-right corner moved from (200, 100) to (300, 150), and 30 less on each axis is (270,
  // 120).
  EXPECT_EQ(childGo->transform().localPosition(), (Vec3{270, 120, 0}));
  EXPECT_EQ(fill->rect(), (Rect{-300, -150, 600, 300}));
}

TEST_F(RectTransformTest, WritingLocalPositionMovesAnchoredPosition) {
  child->setAnchors({0, 0}, {0, 0});
  childGo->transform().setLocalPosition({-150, -50, 3});
  // The lower-left anchor is at (-200, -100), so -150 + 200 = 50 and -50 + 100 = 50.
  EXPECT_EQ(child->anchoredPosition(), (Vec2{50, 50}));
  child->setAnchoredPosition({0, 0});
  EXPECT_EQ(childGo->transform().localPosition(), (Vec3{-200, -100, 3}));  // z untouched
}

TEST_F(RectTransformTest, ReparentingDoesNotJumpTheObject) {
  GameObject* other = GameObject::create("other");
  auto* o = other->AddComponent<RectTransform>();
  // A different size from the first parent puts the lower-left anchor at (-500, -500), so an
  // anchored position carried over unchanged would move the child.
  o->sizeDelta = {1000, 1000};
  child->setAnchors({0, 0}, {0, 0});
  (void)child->anchoredPosition();
  Vec3 before = childGo->transform().position();
  childGo->setParent(other, true);
  (void)child->anchoredPosition();
  EXPECT_EQ(childGo->transform().position(), before);
}

TEST_F(RectTransformTest, AnchoredPositionFromDataWinsOverPos) {
  Prefab p;
  p.path = "test/panel";
  p.data = Json::parse(R"({"name":"panel","components":[{"type":"RectTransform","sizeDelta":[400,200]}],
    "children":[{"name":"tag","pos":[999,999,0],"components":[{"type":"RectTransform","anchorMin":[0,1],
    "anchorMax":[0,1],"sizeDelta":[10,10],"anchoredPosition":[15,-25]}]}]})");
  GameObject* root = Instantiate(p);
  ASSERT_NE(root, nullptr);
  auto* tag = root->findChild("tag")->GetComponent<RectTransform>();
  EXPECT_EQ(tag->anchoredPosition(), (Vec2{15, -25}));
  // The top-left anchor (-200, 100) plus (15, -25); the pos of 999 in the data has no effect.
  EXPECT_EQ(tag->gameObject()->transform().localPosition(), (Vec3{-185, 75, 0}));

  // Cloning a live object must keep the anchored position as well, not just loading from data.
  GameObject* copy = Instantiate(root);
  EXPECT_EQ(copy->findChild("tag")->GetComponent<RectTransform>()->anchoredPosition(), (Vec2{15, -25}));
}

}  // namespace
}  // namespace gx
