// Tests for a canvas in a window taller than the reference: anchored pieces reach the edges, and pieces
// pinned to an edge keep out of what a notch or the home indicator covers while backdrops reach under it.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/UiQuery.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "tests/engine/ui/UiScene.h"

namespace gx {
namespace {

class TallCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = testing::freshUiScene();
    // The game's own shape: a full-screen backdrop, a full-screen panel with a bar pinned to the top and
    // buttons pinned to the bottom, and a card in the middle with a header pinned to the card's top.
    backdrop = piece("backdrop", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    GameObject* panel = piece("panel", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    bar = piece("bar", panel, {0.5f, 1}, {0.5f, 1}, {0, -92}, {420, 116});
    buttons = piece("buttons", panel, {0.5f, 0}, {0.5f, 0}, {0, 236}, {340, 96});
    GameObject* card = piece("card", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 680});
    header = piece("header", card, {0.5f, 1}, {0.5f, 1}, {0, -30}, {500, 60});
  }
  void TearDown() override {
    Screen::setSafeInsets({});
    Screen::setSize(720, 1280);
  }
  static GameObject* piece(const char* name, GameObject* parent, Vec2 min, Vec2 max, Vec2 at, Vec2 size) {
    GameObject* g = GameObject::create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = min;
    rt->anchorMax = max;
    rt->sizeDelta = size;
    rt->setPendingAnchoredPosition(at);
    g->AddComponent<Image>();
    return g;
  }
  static PixelRect on(GameObject* g) {
    UiLayout::run();
    return UiQuery::screenRectOf(*g).value_or(PixelRect{});
  }
  GameObject* root = nullptr;
  GameObject *backdrop = nullptr, *bar = nullptr, *buttons = nullptr, *header = nullptr;
};

TEST_F(TallCanvasTest, APhoneTallerThanTheGameGetsItsEdgesReachedAndKeepsTheirDistances) {
  // The distances at the reference size, in its pixels.
  PixelRect barRef = on(bar), buttonsRef = on(buttons), headerRef = on(header);
  ASSERT_NEAR(barRef.y0, 92 - 58, 0.01f);
  ASSERT_NEAR(1280 - buttonsRef.y1, 236 - 48, 0.01f);

  Screen::setSize(390, 844);
  const float k = 390.f / 720;
  EXPECT_EQ(root->GetComponent<RectTransform>()->size().x, 720) << "the width in canvas units stays";
  PixelRect b = on(backdrop);
  EXPECT_NEAR(b.y0, 0, 0.01f);
  EXPECT_NEAR(b.y1, 844, 0.01f) << "the backdrop reaches both edges";
  EXPECT_NEAR(b.x1 - b.x0, 390, 0.01f);
  EXPECT_NEAR(on(bar).y0, barRef.y0 * k, 0.01f) << "the bar hugs the top";
  EXPECT_NEAR(844 - on(buttons).y1, (1280 - buttonsRef.y1) * k, 0.01f) << "the buttons hug the bottom";
  PixelRect h = on(header);
  EXPECT_NEAR((h.y0 + h.y1) / 2, 422 + ((headerRef.y0 + headerRef.y1) / 2 - 640) * k, 0.01f)
      << "the card keeps its place in the middle";
}

TEST_F(TallCanvasTest, PiecesPinnedToAnEdgeKeepOutOfItsCoveredPartAndBackdropsStillReachUnderIt) {
  Screen::setSize(390, 844);
  PixelRect barOpen = on(bar), buttonsOpen = on(buttons), headerOpen = on(header);
  Screen::setSafeInsets({47, 34, 0, 0});
  PixelRect barIn = on(bar), buttonsIn = on(buttons);
  EXPECT_NEAR(barIn.y0, barOpen.y0 + 47, 0.05f);
  EXPECT_NEAR(buttonsIn.y1, buttonsOpen.y1 - 34, 0.05f);
  EXPECT_NEAR(on(backdrop).y0, 0, 0.01f);
  EXPECT_NEAR(on(backdrop).y1, 844, 0.01f);
  EXPECT_NEAR(on(header).y0, headerOpen.y0, 0.01f) << "a card's header is far from the notch and stays";
  // Reading and writing positions between passes agrees with the pass: nothing jumps back.
  auto* rt = bar->GetComponent<RectTransform>();
  Vec2 at = rt->anchoredPosition();
  EXPECT_NEAR(at.y, -92, 0.01f);
  rt->setAnchoredPosition(at);
  EXPECT_NEAR(UiQuery::screenRectOf(*bar)->y0, barIn.y0, 0.05f);
  EXPECT_NEAR(on(bar).y0, barIn.y0, 0.05f);
  // The edges uncovered again (the phone turned, say): back to where they were.
  Screen::setSafeInsets({});
  EXPECT_NEAR(on(bar).y0, barOpen.y0, 0.05f);
  EXPECT_NEAR(on(buttons).y1, buttonsOpen.y1, 0.05f);
}

}  // namespace
}  // namespace gx
