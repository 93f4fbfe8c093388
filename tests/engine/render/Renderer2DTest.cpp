// Tests for headless drawing: identical screenshots across runs, pixels where the scene puts them,
// letterbox bars, group alpha, masks, text drawn with the font, and frames drawn only where they changed.
#include "engine/render/Renderer2D.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScaledCopies.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/FluentTween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/QuadrantSprite.h"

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
    TextureCache::get().setPacking(true);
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
    return quadrantSprite(dir / ("checker" + std::to_string(n) + ".png"), "test/checker", n, [](bool left, bool top) {
      return SDL_Color{static_cast<Uint8>(left ? 255 : 0), static_cast<Uint8>(top ? 255 : 0), 0, 255};
    });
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

// What a still frame and each kind of change cost: a change always draws, nothing changing draws nothing.
struct Recolour : Component {
  Graphic* target = nullptr;
  Routine later(float s) {
    co_await WaitForSeconds{s};
    target->setColor({0, 1, 0, 1});
  }
};

TEST_F(Renderer2DTest, AFrameIsDrawnOnlyWhenSomethingOnItChanged) {
  if (!FontLibrary::get().available()) GTEST_SKIP() << "no font installed";
  struct Case {
    const char* what;
    std::function<void(GameObject& img, Text& label)> change;
    int minDrawn, maxDrawn;  // over the 30 frames after the change
  };
  Recolour* waiting = nullptr;
  std::vector<Case> cases = {
      {"nothing changes", [](GameObject&, Text&) {}, 0, 0},
      {"a label's text", [](GameObject&, Text& t) { t.setText("Changed"); }, 1, 1},
      {"an image hidden", [](GameObject& g, Text&) { g.SetActive(false); }, 1, 1},
      {"an image recoloured",
       [](GameObject& g, Text&) {
         g.GetComponent<Image>()->setColor({1, 0, 0, 1});
       },
       1, 1},
      {"a tween of a quarter second",
       [](GameObject& g, Text&) { DOMoveX(&g, g.transform().position().x + 1, 0.25f).SetEase(Ease::Linear); }, 14,
       16},
      // Drawn the same whole pixels, a frame is the same frame: a decoration creeping by fractions of a pixel
      // and one gone off the window do not paint again until a pixel changes.
      {"a creep of under a pixel",
       [](GameObject& g, Text&) { DOMoveX(&g, g.transform().position().x + 0.003f, 0.25f).SetEase(Ease::Linear); }, 0,
       1},
      {"a tween that leaves the window at once",
       [](GameObject& g, Text&) { DOMoveX(&g, g.transform().position().x + 100, 0.25f).SetEase(Ease::Linear); }, 1,
       1},
      {"a routine that waits a quarter second",
       [&](GameObject& g, Text&) {
         waiting = g.AddComponent<Recolour>();
         waiting->target = g.GetComponent<Image>();
         waiting->StartCoroutine(waiting->later(0.25f));
       },
       1, 1},
      {"the window asks for a repaint", [](GameObject&, Text&) { Renderer2D::get().invalidate(); }, 1, 1},
  };
  for (auto& c : cases) {
    Engine::reset();
    camera();
    GameObject* cv = canvas();
    GameObject* img = uiImage(cv, {0, 0}, {100, 100}, {0, 0, 1, 1});
    GameObject* label = GameObject::create("label", cv);
    label->AddComponent<RectTransform>()->sizeDelta = {400, 100};
    auto* t = label->AddComponent<Text>();
    t->text = "Still";
    t->fontSize = 40;
    step(10);
    long before = Renderer2D::get().framesDrawn();
    step(20);
    EXPECT_EQ(Renderer2D::get().framesDrawn(), before) << c.what << ": a still screen draws nothing";
    before = Renderer2D::get().framesDrawn();
    c.change(*img, *t);
    step(30);
    long drawn = Renderer2D::get().framesDrawn() - before;
    EXPECT_GE(drawn, c.minDrawn) << c.what;
    EXPECT_LE(drawn, c.maxDrawn) << c.what;
  }
  ASSERT_NE(waiting, nullptr);
}

TEST_F(Renderer2DTest, RoutineWaitShowsOnTheFrameItEnds) {
  camera();
  GameObject* img = uiImage(canvas(), {0, 0}, {100, 100}, {0, 0, 1, 1});
  step(5);
  auto* r = img->AddComponent<Recolour>();
  r->target = img->GetComponent<Image>();
  r->StartCoroutine(r->later(0.5f));
  long before = Renderer2D::get().framesDrawn();
  step(29);
  EXPECT_EQ(Renderer2D::get().framesDrawn(), before);
  shot("wait0.png");
  EXPECT_EQ(pixel("wait0.png", 360, 640), (Rgb{0, 0, 255}));
  step(2);
  EXPECT_EQ(Renderer2D::get().framesDrawn(), before + 1);
  shot("wait1.png");
  EXPECT_EQ(pixel("wait1.png", 360, 640), (Rgb{0, 255, 0}));
}

// Where only some items change, only the parts of the screen they cover are painted again, starting
// from a kept copy of the still items beneath; each such frame must come out as a whole paint would.
TEST_F(Renderer2DTest, FramesPaintedInPartsMatchWholePaints) {
  if (!FontLibrary::get().available()) GTEST_SKIP() << "no font installed";
  Renderer2D::get().setCheckFrames(true);
  camera({0.2f, 0.3f, 0.4f, 1});
  auto sp = checker(8);
  std::vector<GameObject*> cars;
  // A turned one that hangs over the window's left edge, whose corners there lie off the target.
  GameObject* turned = GameObject::create("turned");
  turned->transform().setPosition({-3.6f, 2, 0});
  turned->transform().setLocalScale({2, 0.6f, 1});
  turned->transform().setLocalRotation(20);
  turned->AddComponent<SpriteRenderer>()->sprite = sp;
  // A still turned one across the cars' paths: painted whole whenever a car reaches it, so the part
  // it lies in has to hold all of it.
  GameObject* post = GameObject::create("post");
  post->transform().setPosition({0.2f, 0.2f, 0});
  post->transform().setLocalScale({0.5f, 1.8f, 1});
  post->transform().setLocalRotation(35);
  post->AddComponent<SpriteRenderer>()->sprite = sp;
  for (int i = 0; i < 4; ++i) {
    GameObject* g = GameObject::create("car" + std::to_string(i));
    g->transform().setPosition({-3.f + i, -1.f + 0.7f * i, 0});
    g->transform().setLocalScale({0.7f, 0.4f, 1});
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->sprite = sp;
    sr->sortingOrder = i % 2;
    cars.push_back(g);
  }
  // Two still sprites, one half over the other, that later trade places in the drawing order only.
  std::vector<SpriteRenderer*> pair;
  for (int i = 0; i < 2; ++i) {
    GameObject* g = GameObject::create("pair" + std::to_string(i));
    g->transform().setPosition({2.f + 0.3f * i, 3, 0});
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->sprite = sp;
    sr->setColor(i ? Color{1, 0, 1, 1} : Color{0, 1, 1, 1});
    sr->sortingOrder = 2 + i;
    pair.push_back(sr);
  }
  GameObject* cv = canvas();
  uiImage(cv, {0, 0}, {720, 1280}, {1, 1, 1, 0.2f});  // a veil over the whole street
  std::vector<GameObject*> still;
  for (int i = 0; i < 12; ++i)
    still.push_back(uiImage(cv, {-300.f + 55 * i, -200.f + 33 * i}, {80, 60}, {0.5f, 0.1f * i, 0, 0.7f}));
  GameObject* shadowed = uiImage(cv, {100, 300}, {120, 80}, {1, 0.5f, 0, 1});
  auto* sh = shadowed->AddComponent<Shadow>();
  sh->effectColor = {0, 0, 0, 0.5f};
  sh->effectDistance = {8, -8};
  GameObject* masked = uiImage(cv, {-150, 400}, {200, 120}, {1, 1, 1, 1});
  masked->AddComponent<Mask>()->showMaskGraphic = true;
  GameObject* inMask = uiImage(masked, {0, 0}, {60, 60}, {0, 0.6f, 0.2f, 0.9f});
  GameObject* label = GameObject::create("label", cv);
  label->AddComponent<RectTransform>()->sizeDelta = {300, 80};
  auto* t = label->AddComponent<Text>();
  t->fontSize = 36;
  t->text = "0";
  step(3);
  for (int f = 0; f < 120; ++f) {
    for (size_t i = 0; i < cars.size(); ++i) {
      Vec3 p = cars[i]->transform().position();
      cars[i]->transform().setPosition({p.x + 0.03f * static_cast<float>(i + 1), p.y, p.z});
    }
    inMask->GetComponent<RectTransform>()->setAnchoredPosition({-120.f + 2.5f * f, 10});
    turned->transform().setPosition({-3.6f - 0.01f * f, 2, 0});
    if (f % 10 == 0) t->text = std::to_string(f);
    if (f == 40) cars[1]->GetComponent<SpriteRenderer>()->sortingOrder = 0;  // now beneath car 0 where they meet
    if (f == 45) std::swap(pair[0]->sortingOrder, pair[1]->sortingOrder);
    if (f == 50) still[3]->SetActive(false);
    if (f == 60) still[3]->SetActive(true);
    if (f >= 70 && f < 90) sh->effectDistance = {8.f + (f - 70), -8};
    if (f == 100) still[0]->GetComponent<Image>()->setColor({0, 0, 1, 1});
    step();
  }
  EXPECT_GT(Renderer2D::get().framesInParts(), 60);
  EXPECT_EQ(Renderer2D::get().framesMismatched(), 0);
  Renderer2D::get().setCheckFrames(false);
}

TEST_F(Renderer2DTest, AMovingSpritePaintsOnlyWhatItCrosses) {
  camera();
  GameObject* cv = canvas();
  for (int i = 0; i < 40; ++i)
    uiImage(cv, {-300.f + 15 * i, -500.f + 25 * i}, {60, 60}, {0.1f * (i % 10), 0.5f, 0.5f, 1});
  GameObject* car = GameObject::create("car");
  car->transform().setLocalScale({0.3f, 0.3f, 1});
  car->transform().setPosition({-3, 4, 0});
  car->AddComponent<SpriteRenderer>()->sprite = checker(8);
  car->GetComponent<SpriteRenderer>()->sortingOrder = 5;
  step(3);
  long painted = Renderer2D::get().itemsPainted(), layered = Renderer2D::get().framesInParts();
  for (int f = 0; f < 30; ++f) {
    car->transform().setPosition({-3 + 0.05f * f, 4, 0});
    step();
  }
  EXPECT_GE(Renderer2D::get().framesInParts() - layered, 28);
  // The forty still images lie below the car and away from its path: they are not painted again.
  EXPECT_LE(Renderer2D::get().itemsPainted() - painted, 30 * 2 + 41);
}

// At a window smaller than the reference size almost every picture is drawn scaled; drawn from
// copies stretched beforehand, the frame must come out as SDL's own scaled draws make it.
TEST_F(Renderer2DTest, StretchedCopiesDrawTheSamePixelsAsScaledDraws) {
  Renderer2D::get().setWindowSize(612, 1088);
  auto build = [&] {
    Engine::reset();
    camera({0.3f, 0.2f, 0.1f, 1});
    auto sp = checker(16);
    auto framed = checker(32);
    const_cast<Sprite&>(*framed).border[0] = const_cast<Sprite&>(*framed).border[1] = 6;
    const_cast<Sprite&>(*framed).border[2] = const_cast<Sprite&>(*framed).border[3] = 6;
    GameObject* cv = canvas();
    struct Pic {
      Vec2 at, size;
      Color tint;
      bool sliced;
    };
    for (const Pic& pic : {Pic{{0, 0}, {500, 300}, {1, 1, 1, 1}, true},               // magnified nine-slice
                           Pic{{-200, 400}, {37, 23}, {1, 0.5f, 0.5f, 0.7f}, false},  // shrunk, tinted
                           Pic{{-340, -500}, {200, 200}, {1, 1, 1, 1}, false},        // over the window's edge
                           Pic{{150, -300}, {333, 111}, {0.2f, 1, 1, 0.5f}, true}}) {
      GameObject* g = uiImage(cv, pic.at, pic.size, pic.tint);
      auto* img = g->GetComponent<Image>();
      img->sprite = pic.sliced ? framed : sp;
      img->type = pic.sliced ? ImageType::Sliced : ImageType::Simple;
    }
    // Cut by a mask: SDL samples such a copy itself, so it is drawn as before.
    GameObject* clip = uiImage(cv, {0, -500}, {120, 90}, {1, 1, 1, 1});
    clip->AddComponent<Mask>()->showMaskGraphic = false;
    GameObject* inside = uiImage(clip, {30, 0}, {150, 150}, {1, 1, 1, 1});
    inside->GetComponent<Image>()->sprite = sp;
  };
  ScaledCopies::get().bind(nullptr);
  build();
  step(3);
  std::string direct = shot("direct.png");
  Renderer2D::get().shutdown();
  ASSERT_TRUE(Renderer2D::get().init(nullptr, true));
  long made = ScaledCopies::get().made();
  build();
  for (int i = 0; i < 4; ++i) {  // made once asked for on two drawn frames running
    Renderer2D::get().invalidate();
    step();
  }
  EXPECT_GE(ScaledCopies::get().made() - made, 5);
  EXPECT_TRUE(shot("stretched.png") == direct);
}

// A stretched copy is kept while its part of the screen is painted frame after frame, and goes a few frames
// after it is not: the copies a growing picture leaves at its passing sizes, and the copy of a still
// picture no longer painted again. Painted again for two frames, the still picture gets it back.
TEST_F(Renderer2DTest, StretchedCopiesGoSoonAfterTheirPartIsNoLongerPainted) {
  Renderer2D::get().setWindowSize(612, 1088);
  ScaledCopies::get().bind(nullptr);
  Renderer2D::get().shutdown();
  ASSERT_TRUE(Renderer2D::get().init(nullptr, true));
  camera();
  GameObject* cv = canvas();
  GameObject* still = uiImage(cv, {-200, 400}, {137, 123}, {1, 1, 1, 1});
  still->GetComponent<Image>()->sprite = checker(16);
  GameObject* grower = uiImage(cv, {150, -300}, {100, 100}, {1, 1, 1, 1});
  grower->GetComponent<Image>()->sprite = checker(32);
  auto paintAll = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      Renderer2D::get().invalidate();
      step();
    }
  };
  paintAll(4);  // made once asked for on two drawn frames running
  long made = ScaledCopies::get().made();
  ASSERT_GE(made, 2);
  // Twenty sizes, each painted on two frames: each gets a copy while it is painted.
  for (int s = 1; s <= 20; ++s) {
    grower->GetComponent<RectTransform>()->sizeDelta = {100.f + 7 * s, 100.f + 7 * s};
    paintAll(2);
  }
  EXPECT_GE(ScaledCopies::get().made() - made, 10);
  size_t last = static_cast<size_t>(100 + 7 * 20) * (100 + 7 * 20) * 4;
  size_t stillBytes = 137u * 123u * 4;
  EXPECT_LE(ScaledCopies::get().bytes(), 8 * last + stillBytes);
  // Nothing is painted again for a while: every copy goes.
  step(12);
  EXPECT_EQ(ScaledCopies::get().bytes(), 0u);
  std::string before = shot("before.png");
  // Painted frame after frame again, the still picture gets its copy back, and the frame is the same.
  made = ScaledCopies::get().made();
  paintAll(3);
  EXPECT_GE(ScaledCopies::get().made() - made, 2);
  EXPECT_GT(ScaledCopies::get().bytes(), 0u);
  EXPECT_TRUE(shot("after.png") == before);
}

// A large opaque picture kept as runs is filled into the frame, whole or in parts, and drawn stretched from
// its whole pixels: every frame comes out as with the picture kept as a plain texture.
TEST_F(Renderer2DTest, PicturesKeptAsRunsDrawTheSamePixels) {
  auto play = [&](bool packing, const std::string& tag) {
    Engine::reset();
    Renderer2D::get().shutdown();
    TextureCache::get().setPacking(packing);
    EXPECT_TRUE(Renderer2D::get().init(nullptr, true));
    camera();
    GameObject* cv = canvas();
    auto big = checker(800);  // loaded at half size here: 400 x 400, one to one at 400 x 400
    uiImage(cv, {-100, 200}, {400, 400}, {1, 1, 1, 1})->GetComponent<Image>()->sprite = big;
    uiImage(cv, {100, -350}, {333, 211}, {1, 1, 1, 1})->GetComponent<Image>()->sprite = big;  // stretched
    GameObject* mover = uiImage(cv, {-250, 300}, {30, 30}, {0, 0, 1, 0.6f});
    step(2);
    std::vector<std::string> shots{shot(tag + "0.png")};
    for (int f = 1; f <= 3; ++f) {  // painted in parts, across the picture's edge
      mover->GetComponent<RectTransform>()->setAnchoredPosition({-250.f + 40 * f, 300.f - 25 * f});
      step();
      shots.push_back(shot(tag + std::to_string(f) + ".png"));
    }
    return shots;
  };
  auto plain = play(false, "plain");
  EXPECT_EQ(TextureCache::get().packedBytes(), 0u);
  auto packed = play(true, "runs");
  EXPECT_GT(TextureCache::get().packedBytes(), 0u);
  ASSERT_EQ(plain.size(), packed.size());
  for (size_t i = 0; i < plain.size(); ++i) EXPECT_TRUE(plain[i] == packed[i]) << "frame " << i;
  EXPECT_GT(Renderer2D::get().framesInParts(), 0);
}

// A window resized to another scale loads its pictures again; the ones loaded for the old size go.
TEST_F(Renderer2DTest, PicturesLoadedAgainForAnotherSizeLetTheOldOnesGo) {
  camera();
  uiImage(canvas(), {0, 0}, {400, 400}, {1, 1, 1, 1})->GetComponent<Image>()->sprite = checker(800);
  step(2);
  size_t first = TextureCache::get().packedBytes();
  ASSERT_GT(first, 0u);
  for (int i = 0; i < 3; ++i)
    for (auto [w, h] : {std::pair{612, 1088}, std::pair{720, 1280}}) {
      Screen::setSize(w, h);
      TextureCache::get().screenResized();
      Renderer2D::get().invalidate();
      step();
    }
  EXPECT_EQ(TextureCache::get().packedBytes(), first);
}

TEST_F(Renderer2DTest, ScreenshotWithoutARendererFailsCleanly) {
  Renderer2D::get().shutdown();
  EXPECT_FALSE(Renderer2D::get().screenshot((dir / "none.png").string()));
  EXPECT_FALSE(fs::exists(dir / "none.png"));
}

}  // namespace
}  // namespace gx
