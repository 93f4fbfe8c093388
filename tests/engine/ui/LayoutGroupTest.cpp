// Tests for grid and stacked layouts and content size fitting.
#include "engine/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace gx {
namespace {

class LayoutGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    root = GameObject::create("grid");
    rt = root->AddComponent<RectTransform>();
    rt->sizeDelta = {600, 800};
  }
  std::vector<GameObject*> addChildren(int n) {
    std::vector<GameObject*> out;
    for (int i = 0; i < n; ++i) {
      GameObject* g = GameObject::create("cell" + std::to_string(i), root);
      g->AddComponent<RectTransform>()->sizeDelta = {10, 10};
      out.push_back(g);
    }
    return out;
  }
  // Upper-left corner of a child in the group's space, with y growing downwards from the group's top.
  Vec2 topLeft(GameObject* g) {
    Vec3 c[4];
    g->GetComponent<RectTransform>()->GetLocalCorners(c);
    Vec3 p = g->transform().localPosition() + c[1];
    return {p.x - rt->rect().xMin(), rt->rect().yMax() - p.y};
  }
  GameObject* root = nullptr;
  RectTransform* rt = nullptr;
};

TEST_F(LayoutGroupTest, GridFillsRowsFromTheUpperLeft) {
  auto* grid = root->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 20};
  grid->paddingLeft = 5;
  grid->paddingTop = 7;
  grid->constraint = GridConstraint::FixedColumnCount;
  grid->constraintCount = 3;
  auto kids = addChildren(7);
  UiLayout::run(*root);
  const Vec2 expected[] = {{5, 7}, {115, 7}, {225, 7}, {5, 77}, {115, 77}, {225, 77}, {5, 147}};
  for (size_t i = 0; i < kids.size(); ++i) {
    EXPECT_EQ(topLeft(kids[i]), expected[i]) << "cell " << i;
    EXPECT_EQ(kids[i]->GetComponent<RectTransform>()->size(), (Vec2{100, 50}));
  }
  EXPECT_EQ(grid->rows(), 3);
  EXPECT_EQ(grid->preferredSize(), (Vec2{5 + 320, 7 + 190}));
}

TEST_F(LayoutGroupTest, GridSkipsInactiveChildrenAndCentresWhenAsked) {
  auto* grid = root->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 100};
  grid->constraint = GridConstraint::FixedColumnCount;
  grid->constraintCount = 2;
  grid->childAlignment = TextAnchor::UpperCenter;
  auto kids = addChildren(3);
  kids[0]->SetActive(false);
  UiLayout::run(*root);
  EXPECT_EQ(topLeft(kids[1]), (Vec2{200, 0}));  // (600 - 200) / 2
  EXPECT_EQ(topLeft(kids[2]), (Vec2{300, 0}));
}

// The pass remembers which of an object's components lay it out; a group added later, one removed
// and one waiting for its destruction at the end of the frame must all be seen.
TEST_F(LayoutGroupTest, GroupsAddedOrRemovedBetweenPassesAreFollowed) {
  auto kids = addChildren(2);
  UiLayout::run(*root);
  EXPECT_EQ(topLeft(kids[1]), (Vec2{295, 395}));  // centred, as created
  auto* grid = root->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 100};
  grid->constraint = GridConstraint::FixedColumnCount;
  grid->constraintCount = 1;
  UiLayout::run(*root);
  EXPECT_EQ(topLeft(kids[1]), (Vec2{0, 100}));
  Engine::get().destroy(grid);  // still in the list until the frame ends, but no longer laying out
  auto* stack = root->AddComponent<VerticalLayoutGroup>();
  stack->paddingTop = 30;
  UiLayout::run(*root);
  EXPECT_EQ(topLeft(kids[0]), (Vec2{0, 30}));
  Engine::get().destroyImmediate(stack);
  kids[0]->GetComponent<RectTransform>()->setAnchoredPosition({100, -100});  // from the top-left corner
  UiLayout::run(*root);
  EXPECT_EQ(topLeft(kids[0]), (Vec2{50, 50}));  // 100 square, left where code put it: no group places it
}

TEST_F(LayoutGroupTest, FlexibleGridFitsAsManyColumnsAsTheWidthAllows) {
  auto* grid = root->AddComponent<GridLayoutGroup>();
  grid->cellSize = {190, 100};
  grid->spacing = {15, 0};
  addChildren(5);
  EXPECT_EQ(grid->columns(), 3);  // 3*190 + 2*15 = 600
  rt->sizeDelta = {599, 800};
  EXPECT_EQ(grid->columns(), 2);
}

TEST_F(LayoutGroupTest, VerticalStackWithFitterGrowsWithItsChildren) {
  auto* v = root->AddComponent<VerticalLayoutGroup>();
  v->spacing = 10;
  v->paddingTop = 4;
  v->paddingBottom = 6;
  v->childControlCrossAxis = true;
  auto* fit = root->AddComponent<ContentSizeFitter>();
  fit->verticalFit = FitMode::PreferredSize;
  auto kids = addChildren(3);
  kids[1]->GetComponent<RectTransform>()->sizeDelta = {10, 40};
  UiLayout::run(*root);
  EXPECT_EQ(rt->size(), (Vec2{600, 4 + 10 + 10 + 40 + 10 + 10 + 6}));
  EXPECT_EQ(topLeft(kids[0]), (Vec2{0, 4}));
  EXPECT_EQ(topLeft(kids[1]), (Vec2{0, 24}));
  EXPECT_EQ(topLeft(kids[2]), (Vec2{0, 74}));
  EXPECT_EQ(kids[2]->GetComponent<RectTransform>()->size(), (Vec2{600, 10}));
}

}  // namespace
}  // namespace gx
