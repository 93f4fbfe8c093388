// Tests for scroll views driven by the pointer: dragging, clamped and elastic edges, inertia, and
// buttons inside that keep their clicks but hand drags to the view.
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiScene.h"

namespace gx {
namespace {

class ScrollRectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* canvas = testing::freshUiScene();
    GameObject* view = GameObject::create("view", canvas);
    view->AddComponent<RectTransform>()->sizeDelta = {400, 400};
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    scroll = view->AddComponent<ScrollRect>();
    GameObject* list = GameObject::create("content", view);
    content = list->AddComponent<RectTransform>();
    content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};
    content->sizeDelta = {400, 1200};
    content->setAnchoredPosition({0, 0});
    scroll->content = content;
    GameObject* item = GameObject::create("item", list);
    auto* irt = item->AddComponent<RectTransform>();
    irt->anchorMin = irt->anchorMax = {0.5f, 1};
    irt->sizeDelta = {300, 100};
    irt->setAnchoredPosition({0, -100});
    item->AddComponent<Image>();
    button = item->AddComponent<Button>();
    button->onClick.addListener(*canvas, [this] { ++clicks; });
    step();
  }
  // Listeners capture the fixture; nothing may call them once it is gone.
  void TearDown() override { Engine::reset(); }
  static void step(int n = 1) {
    for (int i = 0; i < n; ++i) Engine::get().step(1.f / 60);
  }
  // Drags from a window point by dy window pixels (upwards when negative) in even steps.
  static void drag(Vec2 from, float dy, int steps, bool lift = true) {
    Input::injectPointer(from, true);
    step();
    for (int i = 1; i <= steps; ++i) {
      Input::injectPointer({from.x, from.y + dy * i / steps}, true);
      step();
    }
    if (lift) {
      Input::injectPointer({from.x, from.y + dy}, false);
      step();
    }
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ScrollRectTest, DraggingOverAButtonScrollsAndDoesNotClick) {
  drag({360, 640}, -200, 5, false);  // the item sits around y = 640 - 100 + ... on the view
  EXPECT_NEAR(content->anchoredPosition().y, 200, 1e-3);
  Input::injectPointer({360, 440}, false);
  step();
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollRectTest, TapOnAButtonInsideStillClicks) {
  Input::injectPointer({360, 540}, true);
  step();
  Input::injectPointer({360, 540}, false);
  step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEdges) {
  scroll->movementType = MovementType::Clamped;
  scroll->inertia = false;
  drag({360, 640}, 150, 3);  // pulling down past the top
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
  drag({360, 800}, -700, 7);
  drag({360, 800}, -700, 7);
  EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3);  // 1200 content - 400 view
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3);
}

TEST_F(ScrollRectTest, ElasticSpringsBackAfterRelease) {
  scroll->inertia = false;
  drag({360, 640}, 200, 4, false);
  float pulled = content->anchoredPosition().y;
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -200);  // the pull is damped past the edge
  Input::injectPointer({360, 840}, false);
  step(60);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
}

TEST_F(ScrollRectTest, InertiaKeepsTheContentMovingAfterAFling) {
  drag({360, 800}, -300, 3);
  float atRelease = content->anchoredPosition().y;
  step(10);
  EXPECT_GT(content->anchoredPosition().y, atRelease);
  step(300);
  EXPECT_LE(content->anchoredPosition().y, 800.5f);  // and it comes to rest inside the range
}

TEST_F(ScrollRectTest, WheelScrollsTheViewUnderThePointerWithinRange) {
  scroll->scrollSensitivity = 100;
  Input::injectPointer({360, 640}, false);
  Input::injectScroll({0, -3});  // towards the user: further down the list
  step();
  EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-3);
  Input::injectScroll({0, 10});
  step();
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
  Input::injectPointer({20, 20}, false);  // off the view: the wheel does nothing
  Input::injectScroll({0, -3});
  step();
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
}

TEST_F(ScrollRectTest, NormalizedPositionRoundTrips) {
  for (float n : {1.f, 0.5f, 0.f, 0.25f}) {
    scroll->setVerticalNormalizedPosition(n);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), n, 1e-4) << n;
  }
  scroll->setVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition().y, 400, 1e-3);
}

}  // namespace
}  // namespace gx
