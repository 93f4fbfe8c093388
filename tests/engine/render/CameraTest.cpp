// Tests for the viewport (grown on a tall window, letterboxed on a wide one) and the camera's world/screen/window conversions.
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"

namespace gx {
namespace {

// Checks the chain from world units through the letterbox viewport to window pixels, and back.
// Each fixture test starts from a fresh engine, a 720x1280 window and one tagged camera, whose
// view is 7.2 by 12.8 world units, or 100 pixels to a unit. Tests then change the window size,
// which is shared through Screen, or the camera, and compare the results with numbers worked out
// by hand. The page size cases call a static function and need no scene.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    Screen::setSize(720, 1280);
    GameObject* go = GameObject::create("Main Camera");
    go->setTag("MainCamera");
    cam = go->AddComponent<Camera>();
  }
  // The window size is static and outlives the test, so it is put back for whatever runs next.
  void TearDown() override { Screen::setSize(720, 1280); }
  Camera* cam = nullptr;
};

TEST_F(CameraTest, ViewportGrowsOnATallWindowAndLetterboxesAWideOne) {
  struct Case {
    int w, h;
    PixelRect expected;
    float viewHeight;
  };
  const Case cases[] = {
      {720, 1280, {0, 0, 720, 1280}, 1280},
      {1080, 1920, {0, 0, 1080, 1920}, 1280},
      {360, 640, {0, 0, 360, 640}, 1280},
      {1000, 1000, {218, 0, 781, 1000}, 1280},  // bars left and right
      {721, 1280, {0, 0, 720, 1280}, 1280},      // a pixel wider: the reference view, a column spare
      {720, 1600, {0, 0, 720, 1600}, 1600},      // a tall phone: all of it, the view taller
      {390, 844, {0, 0, 390, 844}, 1558.15f},
      {720, 2000, {0, 160, 720, 1840}, 1680},    // taller than 9:21: bands above and below
      {1, 1, {0, 0, 1, 1}, 1280},
  };
  for (auto& c : cases) {
    Screen::setSize(c.w, c.h);
    EXPECT_EQ(Screen::viewport(), c.expected) << c.w << "x" << c.h;
    EXPECT_NEAR(Screen::viewHeight(), c.viewHeight, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(cam->viewSize().x, 7.2f, 1e-5f) << "the width never shrinks";
  }
}

TEST_F(CameraTest, CoveredEdgesAreKeptOnlyWhenTheyArePlausible) {
  Screen::setSize(390, 844);
  Screen::setSafeInsets({47, 34, 0, 0});
  EXPECT_EQ(Screen::safeInsets().top, 47);
  EXPECT_EQ(Screen::safeInsets().bottom, 34);
  // A negative edge, or one covering a third of the screen, is a broken report rather than a notch.
  Screen::setSafeInsets({-5, 400, 200, 1});
  EXPECT_EQ(Screen::safeInsets().top, 0);
  EXPECT_EQ(Screen::safeInsets().bottom, 0);
  EXPECT_EQ(Screen::safeInsets().left, 0);
  EXPECT_EQ(Screen::safeInsets().right, 1);
  Screen::setSafeInsets({});
}

// A bad size is refused as a whole: 0x500 must not leave the height at 500.
TEST_F(CameraTest, BadWindowSizesAreIgnored) {
  Screen::setSize(0, 500);
  Screen::setSize(-3, -3);
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(Screen::height(), 1280);
}

TEST(PageWindowSize, FillsAPortraitPhoneAndKeepsTheAspectElsewhere) {
  struct Case {
    double w, h;
    std::pair<int, int> expected;
  };
  // A page narrower than 9:16 is used whole; a wider one keeps its height and gets height * 9 / 16
  // as width, so 768x1024 gives 576. For 1e9x2 that is 1.125, cut to 1.
  const Case cases[] = {
      {412, 915, {412, 915}},                      // a phone taller than the game: all of the page
      {720, 1280, {720, 1280}},                    // exactly the game's aspect
      {768, 1024, {576, 1024}},                    // a portrait tablet, wider than the game: the game's aspect
      {1280, 800, {450, 800}},                     // a landscape desktop window
      {0, 0, {360, 640}},                          // no page yet
      {-5, 900, {360, 640}},    {1e9, 2, {1, 2}},  // absurdly wide: never narrower than a pixel
  };
  for (auto& c : cases) EXPECT_EQ(Screen::pageWindowSize(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

TEST_F(CameraTest, ViewCornersLandOnViewportCorners) {
  struct Case {
    int w, h;
  };
  for (Case c : {Case{720, 1280}, Case{1000, 1000}, Case{720, 1600}, Case{720, 2000}}) {
    Screen::setSize(c.w, c.h);
    PixelRect vp = Screen::viewport();
    float top = cam->viewSize().y / 2;
    Vec2 tl = cam->WorldToWindowPoint({-3.6f, top, 0});
    Vec2 br = cam->WorldToWindowPoint({3.6f, -top, 0});
    EXPECT_NEAR(tl.x, vp.x0, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(tl.y, vp.y0, 1e-3);
    EXPECT_NEAR(br.x, vp.x1, 1e-3);
    EXPECT_NEAR(br.y, vp.y1, 1e-3);
  }
}

TEST_F(CameraTest, ScreenPointsUseABottomLeftOrigin) {
  Vec3 s = cam->WorldToScreenPoint({-3.6f, -6.4f, 5});
  EXPECT_NEAR(s.x, 0, 1e-3);
  EXPECT_NEAR(s.y, 0, 1e-3);
  EXPECT_NEAR(s.z, 5, 1e-3);  // distance in front of the camera at z = 0
  Vec3 w = cam->ScreenToWorldPoint({360, 1280, 10});
  EXPECT_NEAR(w.x, 0, 1e-4);
  EXPECT_NEAR(w.y, 6.4f, 1e-4);
  EXPECT_NEAR(w.z, 10, 1e-4);
  // Window y runs down and screen y runs up, so 20 from the top of a 1280 high window is 1260 from
  // the bottom.
  EXPECT_EQ(Camera::WindowToScreen({10, 20}), (Vec2{10, 1260}));
  EXPECT_EQ(Camera::ScreenToWindow(Camera::WindowToScreen({10, 20})), (Vec2{10, 20}));
}

TEST_F(CameraTest, ConversionsRoundTripAtEveryWindowSize) {
  cam->transform().setPosition({1.5f, -2, -10});
  cam->orthographicSize = 4;
  // With the camera at (1.5, -2) and size 4, the view spans x from -0.75 to 3.75 at the reference
  // aspect, so the last two points lie outside it: conversions must not clamp.
  const Vec3 points[] = {{0, 0, 0}, {1.5f, -2, 0}, {-1.2f, 3.9f, 2}, {4, -5.5f, 7}};
  for (auto [w, h] : {std::pair{720, 1280}, {1000, 1000}, {640, 1500}, {2048, 1536}}) {
    Screen::setSize(w, h);
    for (Vec3 p : points) {
      Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
      EXPECT_NEAR(back.x, p.x, 1e-3) << w << "x" << h;
      EXPECT_NEAR(back.y, p.y, 1e-3);
      EXPECT_NEAR(back.z, p.z, 1e-3);
      // A window point has no depth, so only x and y can be compared on this way back.
      Vec3 viaWindow = cam->WindowToWorldPoint(cam->WorldToWindowPoint(p));
      EXPECT_NEAR(viaWindow.x, p.x, 1e-3);
      EXPECT_NEAR(viaWindow.y, p.y, 1e-3);
    }
  }
}

TEST_F(CameraTest, CameraPositionAndSizeMoveTheView) {
  cam->transform().setPosition({2, 1, 0});
  cam->orthographicSize = 3.2f;  // twice the zoom
  Vec2 c = cam->WorldToWindowPoint({2, 1, 0});
  EXPECT_NEAR(c.x, 360, 1e-3);
  EXPECT_NEAR(c.y, 640, 1e-3);
  // The size is half the view's height: 1280 pixels over 6.4 units gives 200 per unit, and the
  // half width is 3.2 * 720 / 1280 = 1.8.
  EXPECT_NEAR(cam->pixelsPerUnit(), 200, 1e-3);
  Bounds v = cam->viewBounds();
  EXPECT_NEAR(v.min.x, 2 - 1.8f, 1e-4);
  EXPECT_NEAR(v.max.y, 1 + 3.2f, 1e-4);
}

TEST_F(CameraTest, MainPrefersTheTaggedCamera) {
  GameObject* other = GameObject::create("Other");
  Camera* second = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  cam->gameObject()->setTag("Untagged");
  EXPECT_EQ(Camera::main(), cam);  // first enabled camera
  cam->setEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  other->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace gx
