// Tests for drawing order: world by sorting order, z and hierarchy; canvases by mode and sorting.
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphic.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace gx {
namespace {

// Builds small scenes, asks DrawList for the items the main camera would draw, and compares their
// object names in order. The helpers create sprites, canvases and images, and order() turns the
// built list into names. Where sorting values tie, the order in which a test creates its objects
// is part of what it checks, so moving a creation line can change the expected result. Other tests
// check what is left out of the list: hidden objects, and images their masks could never show.
class DrawListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    GameObject* c = GameObject::create("Main Camera");
    c->setTag("MainCamera");
    c->AddComponent<Camera>();
  }
  GameObject* sprite(const std::string& name, int order, float z, GameObject* parent = nullptr) {
    GameObject* g = GameObject::create(name, parent);
    // The z is local, so it equals the world z only under a parent that itself stands at z 0.
    g->transform().setLocalPosition({0, 0, z});
    g->AddComponent<SpriteRenderer>()->sortingOrder = order;
    return g;
  }
  GameObject* canvas(const std::string& name, RenderMode mode = RenderMode::ScreenSpaceOverlay, int order = 0) {
    GameObject* g = GameObject::create(name);
    auto* c = g->AddComponent<Canvas>();
    c->renderMode = mode;
    c->sortingOrder = order;
    return g;
  }
  GameObject* image(const std::string& name, GameObject* parent) {
    GameObject* g = GameObject::create(name, parent);
    g->AddComponent<RectTransform>();
    g->AddComponent<Image>();
    return g;
  }
  // Builds a new list on each call, so it shows the scene as it is at that moment. It depends on
  // Camera::main() finding the camera made in SetUp.
  static std::vector<std::string> order() {
    std::vector<std::string> out;
    for (auto& it : DrawList::build(Camera::main())) out.push_back(it.object->name());
    return out;
  }
  using Names = std::vector<std::string>;
};

TEST_F(DrawListTest, WorldSortsByOrderThenFartherFirstThenHierarchy) {
  sprite("front", 0, -1);
  sprite("back", 0, 5);
  sprite("top", 2, 10);
  sprite("same-a", 1, 0);
  sprite("same-b", 1, 0);
  GameObject* parent = sprite("parent", 1, 0);
  sprite("child", 1, 0, parent);
  // Sorting order wins over depth: "top" is farthest at z 10 yet comes last with order 2. Within
  // order 0, z 5 comes before z -1. The four at order 1 and z 0 tie, so they follow the hierarchy,
  // a parent before its child.
  EXPECT_EQ(order(), (Names{"back", "front", "same-a", "same-b", "parent", "child", "top"}));
}

TEST_F(DrawListTest, OverlayCanvasesDrawAfterTheWorldBySortingOrder) {
  GameObject* hud = canvas("hudCanvas", RenderMode::ScreenSpaceOverlay, 5);
  image("hud", hud);
  GameObject* menu = canvas("menuCanvas");
  GameObject* panel = image("panel", menu);
  image("panelIcon", panel);
  image("panelLabel", menu);
  GameObject* bg = canvas("bgCanvas", RenderMode::ScreenSpaceCamera, -1);
  image("backdrop", bg);
  sprite("block", 0, 0);
  // The hud canvas is created first but has order 5, so it follows the menu at 0. Within the menu
  // the walk goes depth first, which puts panelIcon before its parent's sibling panelLabel. The
  // camera-space canvas at -1 comes before the block at 0.
  EXPECT_EQ(order(), (Names{"backdrop", "block", "panel", "panelIcon", "panelLabel", "hud"}));
}

TEST_F(DrawListTest, NestedCanvasWithOverrideSortingMovesItsSubtree) {
  GameObject* menu = canvas("menuCanvas");
  GameObject* popup = GameObject::create("popup", menu);
  popup->AddComponent<RectTransform>();
  auto* c = popup->AddComponent<Canvas>();
  // By hierarchy alone popupBg would come before "after", since popup is the earlier child; its
  // own order of 10 against the menu's 0 puts it last.
  c->overrideSorting = true;
  c->sortingOrder = 10;
  image("popupBg", popup);
  image("after", menu);
  EXPECT_EQ(order(), (Names{"after", "popupBg"}));
}

TEST_F(DrawListTest, SpritesUnderACanvasStayInTheWorldPass) {
  GameObject* ui = canvas("ui");
  GameObject* card = image("card", ui);
  // The gem is a child of the card, yet is drawn before it: the kind of renderer picks the pass,
  // not the parent.
  sprite("gem", 0, 0, card);
  sprite("floor", 0, 0);
  EXPECT_EQ(order(), (Names{"gem", "floor", "card"}));
}

TEST_F(DrawListTest, InactiveAndDisabledAreLeftOutAndGroupsMultiply) {
  GameObject* ui = canvas("ui");
  GameObject* outer = GameObject::create("outer", ui);
  outer->AddComponent<RectTransform>();
  outer->AddComponent<CanvasGroup>()->setAlpha(0.5f);
  GameObject* inner = image("inner", outer);
  inner->AddComponent<CanvasGroup>()->setAlpha(0.5f);
  GameObject* reset = image("reset", inner);
  auto* g = reset->AddComponent<CanvasGroup>();
  // The inner image gets 0.5 * 0.5 = 0.25. This group drops both groups above it, so its image
  // gets 0.9 and not 0.225.
  g->ignoreParentGroups = true;
  g->setAlpha(0.9f);
  // Two separate ways to hide an image: the whole object inactive, or only its Image component
  // disabled.
  image("hidden", ui)->SetActive(false);
  image("off", ui)->GetComponent<Image>()->setEnabled(false);
  auto items = DrawList::build(Camera::main());
  // An assertion, because the lines below index two items and must not run on a shorter list.
  ASSERT_EQ(order(), (Names{"inner", "reset"}));
  EXPECT_FLOAT_EQ(items[0].alpha, 0.25f);
  EXPECT_FLOAT_EQ(items[1].alpha, 0.9f);
}

TEST_F(DrawListTest, WhatAMaskBesideTheWindowHoldsIsLeftOut) {
  Screen::setSize(720, 1280);
  GameObject* ui = canvas("ui");
  struct Case {
    const char* name;
    Vec2 at;  // reference pixels from the middle of the screen; the masks are 200 wide
    bool rectMask, inside;
  };
  // Beside the window to the right and below it; one just reaching in; one wholly inside.
  const Case cases[] = {{"right", {1500, 0}, true, false},
                        {"below", {0, -1800}, false, false},
                        {"edge", {400, 0}, true, true},
                        {"middle", {0, 0}, false, true}};
  Names want;
  for (const Case& c : cases) {
    GameObject* m = image(c.name, ui);
    auto* rt = m->GetComponent<RectTransform>();
    rt->sizeDelta = {200, 200};
    rt->setAnchoredPosition(c.at);
    if (c.rectMask)
      m->AddComponent<RectMask2D>();
    else
      m->AddComponent<Mask>()->showMaskGraphic = true;
    // Children may reach beyond their parent's rectangle, yet a mask lets nothing of them show.
    GameObject* wide = image(std::string(c.name) + "/child", m);
    // Big enough to cover part of the window from any of the four places: under "right" it spans x
    // -500 to 3500. Only the mask can therefore be the reason for leaving it out.
    wide->GetComponent<RectTransform>()->sizeDelta = {4000, 4000};
    image(std::string(c.name) + "/grandchild", wide);
    want.push_back(c.name);  // the mask's own graphic is drawn, clipped to the window, as before
    if (c.inside) {
      want.push_back(std::string(c.name) + "/child");
      want.push_back(std::string(c.name) + "/grandchild");
    }
  }
  EXPECT_EQ(order(), want);
}

TEST_F(DrawListTest, ImagesWhollyBesideTheirMaskAreLeftOutTextsAndShadowedOnesStay) {
  Screen::setSize(720, 1280);
  GameObject* ui = canvas("ui");
  GameObject* list = image("list", ui);
  list->GetComponent<RectTransform>()->sizeDelta = {300, 300};
  list->AddComponent<RectMask2D>();
  struct Case {
    const char* name;
    float y;  // reference pixels from the list's middle; every row is 100 tall
    enum { Picture, Words, Shadowed } kind;
    bool drawn;
  };
  // The list spans y -150 to 150. A row at 190 spans 140 to 240 and reaches in; one at 201 starts
  // at 151, a single pixel outside, and is still kept; one at -400 ends at -350 and is dropped.
  const Case cases[] = {
      {"inside", 0, Case::Picture, true},
      {"half in", 190, Case::Picture, true},      // reaches 10 pixels into the list
      {"just beside", 201, Case::Picture, true},  // within the rounding room
      {"below", -400, Case::Picture, false},
      {"far above", 2000, Case::Picture, false},
      {"text below", -400, Case::Words, true},  // a text may overflow its box
      {"shadow below", -400, Case::Shadowed, true},
  };
  Names want{"list"};
  for (const Case& c : cases) {
    GameObject* g = GameObject::create(c.name, list);
    auto* rt = g->AddComponent<RectTransform>();
    // Narrower than the list's 300, so only the vertical place decides.
    rt->sizeDelta = {280, 100};
    rt->setAnchoredPosition({0, c.y});
    if (c.kind == Case::Words) {
      g->AddComponent<Text>()->text = "7";
    } else {
      g->AddComponent<Image>();
      // A shadow draws an offset copy, which may reach into the list although the picture itself
      // does not.
      if (c.kind == Case::Shadowed) g->AddComponent<Shadow>();
    }
    // Siblings are drawn in the order they are created, so the expected names can be gathered in
    // this same loop.
    if (c.drawn) want.push_back(c.name);
  }
  EXPECT_EQ(order(), want);
}

}  // namespace
}  // namespace gx
