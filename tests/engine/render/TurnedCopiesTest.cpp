// Tests for turned quads resampled beforehand: the picture SDL's triangle filler gives, made once per
// place, and let go with the renderer.
#include "engine/render/TurnedCopies.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/QuadrantSprite.h"

namespace gx {
namespace {

namespace fs = std::filesystem;

class TurnedCopiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Engine::reset();
    Screen::setSize(720, 1280);
    dir = fs::temp_directory_path() / ("gx_turned_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ASSERT_TRUE(Renderer2D::get().init(nullptr, true));
  }
  void TearDown() override {
    Renderer2D::get().shutdown();
    fs::remove_all(dir);
  }
  // A picture of four flat quadrants, so SDL's and our sampling can only part where two meet.
  std::shared_ptr<Sprite> quadrants() {
    return quadrantSprite(dir / "quadrants.png", "test/quadrants", 16, [](bool left, bool top) {
      return SDL_Color{static_cast<Uint8>(left ? 250 : 10), static_cast<Uint8>(top ? 240 : 20),
                       static_cast<Uint8>(left ? 30 : 200), 255};
    });
  }
  struct Place {
    Vec3 at;
    Vec2 scale;
    float degrees;
    Color tint;
  };
  SpriteRenderer* build(const Place& p) {
    Engine::reset();
    GameObject* c = GameObject::create("Main Camera");
    c->setTag("MainCamera");
    c->AddComponent<Camera>()->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
    GameObject* g = GameObject::create("turned");
    g->transform().setPosition(p.at);
    g->transform().setLocalScale({p.scale.x, p.scale.y, 1});
    g->transform().setLocalRotation(p.degrees);
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->sprite = quadrants();
    sr->setColor(p.tint);
    return sr;
  }
  SDL_Surface* shot(const std::string& name) {
    fs::path file = dir / name;
    EXPECT_TRUE(Renderer2D::get().screenshot(file.string()));
    SDL_Surface* s = IMG_Load(file.string().c_str());
    SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (s) SDL_FreeSurface(s);
    return rgba;
  }
  static void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Engine::get().step(1.f / 60);
  }
  fs::path dir;
};

TEST_F(TurnedCopiesTest, TurnedQuadsComeOutAsSdlsTrianglesDrawThem) {
  struct Case {
    const char* what;
    Place place;
    bool likeSdl;  // SDL's filler misplaces texels of a quad whose corners lie off the target
  };
  const Case cases[] = {
      {"a title turned a little and stretched", {{0, 1, 0}, {5, 1.5f}, 1.5f, {1, 1, 1, 1}}, true},
      {"turned the other way, tinted and half seen", {{-1, -2, 0}, {3, 2}, -12, {1, 0.5f, 0.5f, 0.5f}}, true},
      {"steeply turned", {{1, 0, 0}, {2.5f, 2.5f}, 60, {1, 1, 1, 1}}, true},
      {"over the window's left edge", {{-3.4f, 3, 0}, {3, 1}, 20, {1, 1, 1, 1}}, false},
  };
  const int bg[3] = {51, 77, 102};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TurnedCopies::get().bind(nullptr);
    build(c.place);
    step(2);
    SDL_Surface* theirs = shot("triangles.png");
    Renderer2D::get().shutdown();
    ASSERT_TRUE(Renderer2D::get().init(nullptr, true));
    long made = TurnedCopies::get().made();
    build(c.place);
    step(2);
    SDL_Surface* ours = shot("turned.png");
    EXPECT_GT(TurnedCopies::get().made(), made);
    ASSERT_TRUE(theirs && ours);
    ASSERT_EQ(theirs->w, ours->w);
    auto at = [](SDL_Surface* s, int x, int y) { return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4; };
    // Each quadrant's middle shows its colour, tinted and blended over the background (100 window
    // pixels a world unit: 1280 pixels over a view 12.8 units tall, centred).
    const Place& p = c.place;
    float rad = p.degrees * 3.14159265f / 180, cs = std::cos(rad), sn = std::sin(rad);
    for (float lx : {-0.25f, 0.25f})
      for (float ly : {-0.25f, 0.25f}) {
        float wx = p.at.x + cs * lx * p.scale.x - sn * ly * p.scale.y;
        float wy = p.at.y + sn * lx * p.scale.x + cs * ly * p.scale.y;
        int x = static_cast<int>(360 + 100 * wx), y = static_cast<int>(640 - 100 * wy);
        if (x < 0) continue;
        const int tex[3] = {lx < 0 ? 250 : 10, ly > 0 ? 240 : 20, lx < 0 ? 30 : 200};
        const float tint[3] = {p.tint.r, p.tint.g, p.tint.b};
        const Uint8* got = at(ours, x, y);
        for (int k = 0; k < 3; ++k)
          EXPECT_NEAR(got[k], bg[k] * (1 - p.tint.a) + tex[k] * tint[k] * p.tint.a, 3)
              << "channel " << k << " at " << x << "," << y;
      }
    if (c.likeSdl) {
      // Pixels that differ by more than rounding may only lie along the quad's edges and where its
      // quadrants meet, where SDL, which first moves each corner to a whole pixel, takes a
      // neighbouring texel: a few pixels wide.
      long painted = 0, apart = 0;
      for (int y = 0; y < theirs->h; ++y)
        for (int x = 0; x < theirs->w; ++x) {
          const Uint8 *pa = at(theirs, x, y), *pb = at(ours, x, y);
          painted += pa[0] == bg[0] && pa[1] == bg[1] && pa[2] == bg[2] ? 0 : 1;
          int d = std::max({std::abs(pa[0] - pb[0]), std::abs(pa[1] - pb[1]), std::abs(pa[2] - pb[2])});
          apart += d > 3 ? 1 : 0;
        }
      // The quad's outline and the cross between its quadrants, in window pixels.
      float lines = 100 * 3 * (p.scale.x + p.scale.y);
      EXPECT_GT(painted, 10 * lines);
      EXPECT_LT(apart, static_cast<long>(4 * lines)) << apart << " of " << painted << " painted pixels differ";
    }
    SDL_FreeSurface(theirs);
    SDL_FreeSurface(ours);
  }
}

TEST_F(TurnedCopiesTest, AQuadIsResampledOncePerPlaceAndLetGoWithTheRenderer) {
  SpriteRenderer* sr = build({{0, 0, 0}, {4, 1}, 3, {1, 1, 1, 1}});
  step(2);
  long made = TurnedCopies::get().made();
  for (int i = 0; i < 3; ++i) {
    Renderer2D::get().invalidate();  // painted again whole, from the same place
    step();
  }
  EXPECT_EQ(TurnedCopies::get().made(), made);
  sr->transform().setLocalRotation(3.5f);
  step();
  EXPECT_EQ(TurnedCopies::get().made(), made + 1);
  Renderer2D::get().shutdown();
  EXPECT_FALSE(TurnedCopies::get().bound());
  Renderer2D::get().init(nullptr, true);
}

}  // namespace
}  // namespace gx
