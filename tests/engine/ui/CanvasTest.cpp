// Tests for canvas placement over the camera, the scaler's canvas size, mixing world and UI objects,
// and UI built from data files.
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/input/UiQuery.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "tests/engine/ui/UiScene.h"

namespace gx {
namespace {

// Each test starts from a fresh UI scene with its canvas object and main camera. Most call
// UiLayout::run() themselves instead of stepping a frame, so only the layout changes between
// setting a field and reading the result.
class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = testing::freshUiScene();
    canvas = root->GetComponent<Canvas>();
    cam = Camera::main();
  }
  Camera* cam = nullptr;
  GameObject* root = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(CanvasTest, DefaultCanvasCoversTheCameraViewInReferencePixels) {
  UiLayout::run();
  auto* rt = root->GetComponent<RectTransform>();
  EXPECT_EQ(rt->size(), (Vec2{720, 1280}));
  Vec3 c[4];
  rt->GetWorldCorners(c);
  // 100 canvas units make one world unit, so 720 x 1280 spans 7.2 x 12.8 around the camera at the
  // origin: corner 0 is the bottom left at (-3.6, -6.4) and corner 2 the top right.
  EXPECT_NEAR(c[0].x, -3.6f, 1e-5);
  EXPECT_NEAR(c[0].y, -6.4f, 1e-5);
  EXPECT_NEAR(c[2].x, 3.6f, 1e-5);
  EXPECT_NEAR(c[2].y, 6.4f, 1e-5);
}

TEST_F(CanvasTest, ScreenCanvasFollowsTheCamera) {
  cam->transform().setPosition({2, 3, -10});
  // Moves the camera and halves the height of its view. The canvas must move and shrink in the
  // world by the same amounts, so that on screen it still covers 0 to 720 and 0 to 1280.
  cam->orthographicSize = 3.2f;
  UiLayout::run();
  auto r = UiQuery::screenRectOf(*root);
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->x0, 0, 1e-3);
  EXPECT_NEAR(r->y0, 0, 1e-3);
  EXPECT_NEAR(r->x1, 720, 1e-3);
  EXPECT_NEAR(r->y1, 1280, 1e-3);
}

TEST_F(CanvasTest, ScalerMatchesWidthOrHeight) {
  struct Case {
    Vec2 reference;
    float match;
    Vec2 size;
  };
  // Matching width, a reference of 360 makes the scale 720 / 360 = 2, so the height is 1280 / 2 =
  // 640 units and the reference height is ignored. Matching height, 1280 / 1280 = 1 leaves the
  // full 720 across.
  const Case cases[] = {
      {{720, 1280}, 0.5f, {720, 1280}},
      {{1080, 1920}, 0, {1080, 1920}},
      {{360, 1280}, 0, {360, 640}},   // matching width: half as many units across
      {{360, 1280}, 1, {720, 1280}},  // matching height
  };
  // One scaler serves all the cases, so every layout run has to read its fields anew.
  auto* scaler = root->AddComponent<CanvasScaler>();
  for (auto& c : cases) {
    scaler->referenceResolution = c.reference;
    scaler->matchWidthOrHeight = c.match;
    UiLayout::run();
    Vec2 s = root->GetComponent<RectTransform>()->size();
    EXPECT_NEAR(s.x, c.size.x, 1e-2) << c.reference.x << "x" << c.reference.y << " match " << c.match;
    EXPECT_NEAR(s.y, c.size.y, 1e-2);
    auto r = UiQuery::screenRectOf(*root);
    EXPECT_NEAR(r->x1 - r->x0, 720, 1e-2);  // always the whole view
  }
}

TEST_F(CanvasTest, WorldAndUiObjectsNestAndMoveTogether) {
  GameObject* card = GameObject::create("card", root);
  auto* rt = card->AddComponent<RectTransform>();
  rt->sizeDelta = {200, 200};
  // 100 canvas units to the right is one world unit, which is where the gem's centre is expected.
  rt->setAnchoredPosition({100, 0});
  GameObject* gem = GameObject::create("gem", card);
  gem->transform().setLocalScale({100, 100, 1});  // one world unit in canvas units
  auto sprite = std::make_shared<Sprite>();
  // A sprite of 100 pixels is one unit wide; the gem's scale of 100 and the canvas scale of 0.01
  // cancel out, so its bounds are one world unit across.
  sprite->pixelWidth = sprite->pixelHeight = 100;
  gem->AddComponent<SpriteRenderer>()->sprite = sprite;
  UiLayout::run();
  Bounds b = gem->GetComponent<SpriteRenderer>()->bounds();
  EXPECT_NEAR(b.center().x, 1, 1e-4);
  EXPECT_NEAR(b.size().x, 1, 1e-4);
  // The bounds are read again without a layout run: a new anchored position must reach the
  // transform and its children at once. (-100, 50) becomes (-1, 0.5) in the world.
  rt->setAnchoredPosition({-100, 50});
  b = gem->GetComponent<SpriteRenderer>()->bounds();
  EXPECT_NEAR(b.center().x, -1, 1e-4);
  EXPECT_NEAR(b.center().y, 0.5f, 1e-4);
}

TEST_F(CanvasTest, UiFromDataReadsEveryWidgetField) {
  Prefab p;
  p.path = "test/menu";
  p.data = Json::parse(R"({"name":"menu","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
      "sizeDelta":[0,0]},{"type":"GridLayoutGroup","cellSize":[150,80],"spacing":[10,10],"constraint":1,
      "constraintCount":2}],
    "children":[
      {"name":"play","components":[{"type":"RectTransform"},{"type":"Image","color":"#FF000080","imageType":1},
        {"type":"Button","pressedColor":[0.5,0.5,0.5,1],"onClick":[{"target":".","method":"Play"}]}],
       "children":[{"name":"label","components":[{"type":"RectTransform"},
         {"type":"Text","text":"Chơi","fontSize":28,"alignment":4,"bestFit":true}]}]},
      {"name":"quit","components":[{"type":"RectTransform"},{"type":"Image","raycastTarget":false}]}]})");
  GameObject* menu = Instantiate(p, root);
  ASSERT_NE(menu, nullptr);
  UiLayout::run();
  auto* img = menu->findChild("play")->GetComponent<Image>();
  // The last pair of hex digits is the alpha: 80 is 128, so it is 128 / 255 and not exactly one
  // half.
  EXPECT_EQ(img->color(), (Color{1, 0, 0, 128 / 255.f}));
  EXPECT_EQ(img->type, ImageType::Sliced);
  EXPECT_FALSE(menu->findChild("quit")->GetComponent<Image>()->raycastTarget);
  auto* b = menu->findChild("play")->GetComponent<Button>();
  EXPECT_EQ(b->pressedColor, (Color{0.5f, 0.5f, 0.5f, 1}));
  ASSERT_EQ(b->onClick.persistent.size(), 1u);
  // "." in the data was resolved to the root of the new instance, although the button sits on a
  // child.
  EXPECT_EQ(b->onClick.persistent[0].target.get(), menu);
  auto* t = menu->findChild("play/label")->GetComponent<Text>();
  EXPECT_EQ(t->text, "Chơi");
  // Enum fields are written as numbers in the data: alignment 4 is MiddleCenter, just as imageType
  // 1 is Sliced.
  EXPECT_EQ(t->alignment, TextAnchor::MiddleCenter);
  EXPECT_TRUE(t->bestFit);
  // The data gives this child no size, so 150 x 80 can only come from the grid's cellSize.
  EXPECT_EQ(menu->findChild("quit")->GetComponent<RectTransform>()->size(), (Vec2{150, 80}));
  // The button object has no Text of its own; the query finds the one on its label child.
  EXPECT_EQ(*UiQuery::textOf(*menu->findChild("play")), "Chơi");

  // A live copy carries every field through the registry.
  GameObject* copy = Instantiate(menu, root);
  // This copy comes from the live object and not from the prefab. Colour and font size are
  // compared on children, so the whole tree has to be copied and not just the root.
  EXPECT_EQ(copy->findChild("play")->GetComponent<Image>()->color(), img->color());
  EXPECT_EQ(copy->findChild("play/label")->GetComponent<Text>()->fontSize, 28);
}

}  // namespace
}  // namespace gx
