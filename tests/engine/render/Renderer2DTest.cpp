// Tests for headless drawing: identical screenshots across runs, pixels where the scene puts them,
// letterbox bars, group alpha, masks and text drawn with the font.
#include "engine/render/Renderer2D.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace gx {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Rgb& c) { return o << "(" << c.r << "," << c.g << "," << c.b << ")"; }

class Renderer2DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Engine::reset();
    Screen::setSize(720, 1280);
    Random::seed(11);
    dir = fs::temp_directory_path() / ("gx_render_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ASSERT_TRUE(Renderer2D::get().init(nullptr, true));
  }
  void TearDown() override {
    if (loaded) SDL_FreeSurface(loaded);
    Renderer2D::get().setPixels(true);
    Renderer2D::get().shutdown();
    Screen::setSize(720, 1280);
    fs::remove_all(dir);
  }

  Camera* camera(Color bg = {0.1f, 0.2f, 0.3f, 1}) {
    GameObject* c = GameObject::create("Main Camera");
    c->setTag("MainCamera");
    auto* cam = c->AddComponent<Camera>();
    cam->backgroundColor = bg;
    return cam;
  }
  // An n by n image file with a distinct colour per quadrant, loaded as a sprite of 1x1 world units.
  std::shared_ptr<Sprite> checker(int n = 4) {
    fs::path file = dir / ("checker" + std::to_string(n) + ".png");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        Uint32 c = SDL_MapRGBA(s->format, x < n / 2 ? 255 : 0, y < n / 2 ? 255 : 0, 0, 255);
        static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = c;
      }
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
    auto sp = std::make_shared<Sprite>();
    sp->path = "test/checker";
    sp->file = file;
    sp->pixelWidth = sp->pixelHeight = n;
    sp->pixelsPerUnit = static_cast<float>(n);
    return sp;
  }
  GameObject* canvas() {
    GameObject* c = GameObject::create("Canvas");
    c->AddComponent<Canvas>();
    return c;
  }
  GameObject* uiImage(GameObject* parent, Vec2 at, Vec2 size, Color color) {
    GameObject* g = GameObject::create("img", parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->setAnchoredPosition(at);
    g->AddComponent<Image>()->setColor(color);
    return g;
  }
  void buildScene() {
    camera();
    auto sp = checker();
    for (int i = 0; i < 12; ++i) {
      GameObject* g = GameObject::create("s" + std::to_string(i));
      g->transform().setPosition({-3 + i * 0.5f, -2 + 0.3f * i, 0});
      g->transform().setLocalRotation(i * 15.f);
      auto* sr = g->AddComponent<SpriteRenderer>();
      sr->sprite = sp;
      sr->sortingOrder = i % 3;
    }
    GameObject* fx = GameObject::create("burst");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->burstCount = 40;
    ps->startSpeed = {1, 3};
    ps->gravityModifier = 0.2f;
    GameObject* c = canvas();
    uiImage(c, {0, 400}, {500, 200}, {0.9f, 0.8f, 0.1f, 0.8f});
    GameObject* label = GameObject::create("label", c);
    label->AddComponent<RectTransform>()->sizeDelta = {600, 120};
    auto* t = label->AddComponent<Text>();
    t->text = "Xin chào ệ · Привет · 中文";
    t->fontSize = 40;
    t->alignment = TextAnchor::MiddleCenter;
  }
  std::string shot(const std::string& name) {
    fs::path p = dir / name;
    EXPECT_TRUE(Renderer2D::get().screenshot(p.string()));
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Reads back a written screenshot; the decoded file is kept until another one is asked for.
  Rgb pixel(const std::string& name, int x, int y) {
    if (name != loadedName) {
      if (loaded) SDL_FreeSurface(loaded);
      loaded = nullptr;
      loadedName = name;
      if (SDL_Surface* s = IMG_Load((dir / name).string().c_str())) {
        loaded = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
      }
    }
    if (!loaded || x < 0 || y < 0 || x >= loaded->w || y >= loaded->h) return {-1, -1, -1};
    const Uint8* p = static_cast<const Uint8*>(loaded->pixels) + y * loaded->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  SDL_Surface* loaded = nullptr;
  std::string loadedName;
  static void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Engine::get().step(1.f / 60);
  }
  fs::path dir;
};

TEST_F(Renderer2DTest, SameSceneGivesTheSameBytesOnEveryRun) {
  buildScene();
  step(5);
  std::string first = shot("a.png");
  Engine::reset();
  Random::seed(11);
  buildScene();
  step(5);
  std::string second = shot("b.png");
  ASSERT_GT(first.size(), 100u);
  EXPECT_TRUE(first == second);
}

TEST_F(Renderer2DTest, SpritePixelsLandWhereTheCameraPutsThem) {
  camera({0.1f, 0.2f, 0.3f, 1});
  GameObject* g = GameObject::create("checker");
  g->transform().setPosition({1, 1, 0});
  g->transform().setLocalScale({2, 2, 1});  // 200x200 window pixels at the reference size
  g->AddComponent<SpriteRenderer>()->sprite = checker();
  step();
  shot("s.png");
  // Centre of the sprite is window (460, 540); image rows run top to bottom.
  EXPECT_EQ(pixel("s.png", 410, 490), (Rgb{255, 255, 0}));  // top-left quadrant
  EXPECT_EQ(pixel("s.png", 510, 490), (Rgb{0, 255, 0}));    // top-right
  EXPECT_EQ(pixel("s.png", 410, 590), (Rgb{255, 0, 0}));    // bottom-left
  EXPECT_EQ(pixel("s.png", 510, 590), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixel("s.png", 100, 100), (Rgb{26, 51, 77}));  // background
  g->GetComponent<SpriteRenderer>()->flipX = true;
  step();
  shot("f.png");
  EXPECT_EQ(pixel("f.png", 410, 490), (Rgb{0, 255, 0}));
}

TEST_F(Renderer2DTest, HugeAndRotatedQuadsStillCoverTheScreen) {
  camera({0, 0, 0, 1});
  GameObject* backdrop = GameObject::create("backdrop");
  backdrop->transform().setLocalScale({400, 400, 1});  // corners some 20,000 window pixels away
  auto* sr = backdrop->AddComponent<SpriteRenderer>();
  sr->sprite = checker(512);
  GameObject* tilted = GameObject::create("tilted");
  tilted->transform().setPosition({0, -4, 0});
  tilted->transform().setLocalRotation(45);
  auto* tr = tilted->AddComponent<SpriteRenderer>();
  tr->sprite = std::make_shared<Sprite>();
  const_cast<Sprite&>(*tr->sprite).pixelWidth = const_cast<Sprite&>(*tr->sprite).pixelHeight = 100;
  tr->setColor({0, 0, 1, 1});
  step();
  shot("h.png");
  EXPECT_EQ(pixel("h.png", 200, 400), (Rgb{255, 255, 0}));  // the backdrop's top-left quadrant
  EXPECT_EQ(pixel("h.png", 520, 800), (Rgb{0, 0, 0}));      // its bottom-right one
  EXPECT_EQ(pixel("h.png", 360, 1040), (Rgb{0, 0, 255}));   // the diamond's centre
  // A corner of the diamond's box shows the backdrop, not the diamond; it lies near the backdrop's
  // seam, where filtering mixes in the black quadrant.
  Rgb corner = pixel("h.png", 314, 994);
  EXPECT_GT(corner.r, 150);
  EXPECT_EQ(corner.b, 0);
}

TEST_F(Renderer2DTest, NineSliceCellsMeetWithoutGapsAtFractionalPlaces) {
  camera({0, 0, 0, 1});
  auto sp = checker(8);
  const_cast<Sprite&>(*sp).border[0] = const_cast<Sprite&>(*sp).border[2] = 3;
  const_cast<Sprite&>(*sp).border[1] = const_cast<Sprite&>(*sp).border[3] = 3;
  auto solid = std::make_shared<Sprite>(*sp);
  GameObject* c = canvas();
  // Scaled so cell edges fall between pixels.
  c->transform().setLocalScale({0.01f * 1.037f, 0.01f * 1.037f, 1});
  GameObject* g = uiImage(c, {0.37f, 0.21f}, {201.3f, 61.7f}, {1, 1, 1, 1});
  auto* img = g->GetComponent<Image>();
  img->sprite = solid;
  img->type = ImageType::Sliced;
  img->pixelsPerUnitMultiplier = 0.37f;  // borders of 8.1 canvas units
  Engine::get().step(1.f / 60);
  shot("n.png");
  // The quadrant colours change only at the picture's middle: a dark column or row inside would be
  // a gap between cells.
  for (int x = 262; x < 458; ++x) {
    Rgb p = pixel("n.png", x, 630);
    ASSERT_TRUE(p.r > 0 || p.g > 0) << "gap at column " << x;
  }
  for (int y = 612; y < 668; ++y) {
    Rgb p = pixel("n.png", 300, y);
    ASSERT_TRUE(p.r > 0 || p.g > 0) << "gap at row " << y;
  }
}

TEST_F(Renderer2DTest, LetterboxBarsStayBlackAndTheViewKeepsItsAspect) {
  Renderer2D::get().setWindowSize(1000, 1000);
  camera({1, 1, 1, 1});
  step();
  shot("l.png");
  EXPECT_EQ(pixel("l.png", 100, 500), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixel("l.png", 900, 500), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixel("l.png", 500, 500), (Rgb{255, 255, 255}));
  EXPECT_EQ(pixel("l.png", 220, 2), (Rgb{255, 255, 255}));
}

TEST_F(Renderer2DTest, UiDrawsOverTheWorldWithGroupAlphaAndMasks) {
  camera({0, 0, 0, 1});
  GameObject* g = GameObject::create("block");
  g->transform().setLocalScale({4, 4, 1});
  auto* sr = g->AddComponent<SpriteRenderer>();
  auto white = std::make_shared<Sprite>();
  white->pixelWidth = white->pixelHeight = 100;
  sr->sprite = white;
  sr->setColor({1, 0, 0, 1});
  GameObject* c = canvas();
  uiImage(c, {0, 0}, {100, 100}, {0, 0, 1, 1});
  GameObject* faded = uiImage(c, {150, 0}, {100, 100}, {0, 1, 0, 1});
  faded->AddComponent<CanvasGroup>()->setAlpha(0);
  GameObject* clip = uiImage(c, {0, -150}, {100, 100}, {1, 1, 1, 1});
  clip->AddComponent<Mask>()->showMaskGraphic = false;
  uiImage(clip, {0, 0}, {300, 50}, {0, 1, 0, 1});
  step();
  shot("u.png");
  EXPECT_EQ(pixel("u.png", 360, 640), (Rgb{0, 0, 255}));  // UI over the red block
  EXPECT_EQ(pixel("u.png", 510, 640), (Rgb{255, 0, 0}));  // the faded image shows nothing
  EXPECT_EQ(pixel("u.png", 360, 790), (Rgb{0, 255, 0}));  // inside the mask
  EXPECT_EQ(pixel("u.png", 450, 790), (Rgb{255, 0, 0}));  // clipped outside it
  EXPECT_EQ(pixel("u.png", 360, 750), (Rgb{255, 0, 0}));  // the hidden mask graphic
}

TEST_F(Renderer2DTest, ShadowsAndOutlinesDrawOffsetCopiesBehind) {
  camera({1, 1, 1, 1});
  GameObject* c = canvas();
  GameObject* shadowed = uiImage(c, {-150, 0}, {100, 100}, {1, 0, 0, 1});
  auto* s = shadowed->AddComponent<Shadow>();
  s->effectColor = {0, 0, 1, 1};
  s->effectDistance = {20, -20};
  GameObject* outlined = uiImage(c, {150, 0}, {100, 100}, {1, 0, 0, 1});
  auto* o = outlined->AddComponent<Outline>();
  o->effectColor = {0, 0, 0, 1};
  o->effectDistance = {10, 10};
  step();
  shot("e.png");
  EXPECT_EQ(pixel("e.png", 210, 640), (Rgb{255, 0, 0}));      // the image itself stays on top
  EXPECT_EQ(pixel("e.png", 215, 705), (Rgb{0, 0, 255}));      // below and right of it: shadow
  EXPECT_EQ(pixel("e.png", 150, 580), (Rgb{255, 255, 255}));  // no shadow up and left
  EXPECT_EQ(pixel("e.png", 455, 585), (Rgb{0, 0, 0}));        // outline on every side
  EXPECT_EQ(pixel("e.png", 565, 695), (Rgb{0, 0, 0}));
}

TEST_F(Renderer2DTest, TextIsDrawnInsideItsRectangle) {
  if (!FontLibrary::get().available()) GTEST_SKIP() << "no font installed";
  camera({0, 0, 0, 1});
  GameObject* c = canvas();
  GameObject* label = GameObject::create("label", c);
  label->AddComponent<RectTransform>()->sizeDelta = {400, 100};
  auto* t = label->AddComponent<Text>();
  t->text = "Đường ệ 中文 Ж";
  t->fontSize = 60;
  t->alignment = TextAnchor::MiddleCenter;
  step();
  shot("t.png");
  bool lit = false;
  for (int y = 600; y < 680 && !lit; ++y)
    for (int x = 170; x < 550 && !lit; ++x) lit = pixel("t.png", x, y).r > 128;
  EXPECT_TRUE(lit);
  EXPECT_EQ(pixel("t.png", 360, 500), (Rgb{0, 0, 0}));
  TTF_Font* f = FontLibrary::get().fontFor(t->text, 32);
  for (Uint32 cp : {0x1EC7u, 0x0110u, 0x4E2Du, 0x0416u}) EXPECT_TRUE(TTF_GlyphIsProvided32(f, cp)) << std::hex << cp;
}

// Without pixels no frame is filled, yet a screenshot shows the scene as it is now, and switching
// pixels back on draws the next frame even though the scene did not change.
TEST_F(Renderer2DTest, WithoutPixelsFramesFillNothingYetScreenshotsShowTheCurrentScene) {
  camera({0.1f, 0.2f, 0.3f, 1});
  GameObject* g = GameObject::create("checker");
  g->transform().setPosition({1, 1, 0});
  g->transform().setLocalScale({2, 2, 1});
  g->AddComponent<SpriteRenderer>()->sprite = checker();
  step();
  const long drawn = Renderer2D::get().framesDrawn();
  Renderer2D::get().setPixels(false);
  g->transform().setPosition({-1, 1, 0});
  step(3);
  EXPECT_EQ(Renderer2D::get().framesDrawn(), drawn);
  shot("moved.png");
  EXPECT_EQ(pixel("moved.png", 210, 490), (Rgb{255, 255, 0}));  // the top-left quadrant, 200 pixels to the left
  EXPECT_EQ(pixel("moved.png", 410, 490), (Rgb{26, 51, 77}));   // background where it stood
  const long afterShot = Renderer2D::get().framesDrawn();
  Renderer2D::get().setPixels(true);
  step();
  EXPECT_EQ(Renderer2D::get().framesDrawn(), afterShot + 1);
}

TEST_F(Renderer2DTest, ScreenshotWithoutARendererFailsCleanly) {
  Renderer2D::get().shutdown();
  EXPECT_FALSE(Renderer2D::get().screenshot((dir / "none.png").string()));
  EXPECT_FALSE(fs::exists(dir / "none.png"));
}

}  // namespace
}  // namespace gx
