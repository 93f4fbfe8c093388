// The real game screen on a phone taller than the game's 9:16: drawn to every edge, its top bar at the top,
// its bottom buttons at the bottom, and a press on one of them answered.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/input/UiQuery.h"
#include "engine/render/Renderer2D.h"
#include "tests/game/menu/MenuFixture.h"

namespace {

class TallScreenTest : public gravenix::testing::MenuFixture {
 protected:
  void TearDown() override {
    gx::Renderer2D::get().shutdown();
    gx::Screen::setSize(720, 1280);
    MenuFixture::TearDown();
  }
  static gx::PixelRect on(const char* path) {
    gx::GameObject* g = find(path);
    return g ? gx::UiQuery::screenRectOf(*g).value_or(gx::PixelRect{}) : gx::PixelRect{};
  }
  // Rows of the frame just drawn in which some pixel is black, as the bands around a letterboxed picture are.
  static int blackRows(int fromRow, int toRow) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("gravenix-tall-" + std::to_string(::getpid()) + ".png")).string();
    EXPECT_TRUE(gx::Renderer2D::get().screenshot(file));
    SDL_Surface* raw = IMG_Load(file.c_str());
    std::filesystem::remove(file);
    if (!raw) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    int rows = 0;
    for (int y = fromRow; y < toRow; ++y) {
      const auto* px = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
      bool black = false;
      for (int x = 0; x < s->w && !black; ++x)
        black = std::max({px[4 * x], px[4 * x + 1], px[4 * x + 2]}) <= 12;
      rows += black;
    }
    SDL_FreeSurface(s);
    return rows;
  }
};

TEST_F(TallScreenTest, AGameOnATallPhoneReachesEveryEdgeAndItsBottomButtonsAnswer) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  gx::Renderer2D::get().setWindowSize(720, 1280);
  ASSERT_TRUE(gx::Renderer2D::get().init(nullptr, true));
  open("Game");
  frames(30);
  // Where the bars sit on the game's own shape, in its pixels.
  const float pauseTop = on("btnPause").y0, tipBottom = 1280 - on("btnTip").y1, boardMiddle = on("chessboard").y0;
  const float bushBottom = 1280 - on("street/bushL").y1;
  ASSERT_GT(tipBottom, 0);

  gx::Renderer2D::get().setWindowSize(390, 844);
  frames(2);
  const float k = 390.f / 720;
  ASSERT_TRUE(gx::Renderer2D::get().drawFrame(true));
  EXPECT_EQ(blackRows(0, 844), 0) << "no band above or below: the backdrop and the street reach the edges";
  EXPECT_NEAR(on("btnPause").y0, pauseTop * k, 1) << "the top bar hugs the top";
  EXPECT_NEAR(844 - on("btnTip").y1, tipBottom * k, 1) << "the bottom buttons hug the bottom";
  EXPECT_NEAR(844 - on("street/bushL").y1, bushBottom * k, 1) << "the street's bushes stay on the pavement";
  EXPECT_NEAR(on("chessboard").y0 - 422, (boardMiddle - 640) * k, 1) << "the board stays in the middle";

  gx::PixelRect tip = on("btnTip");
  gx::Vec2 at{(tip.x0 + tip.x1) / 2, (tip.y0 + tip.y1) / 2};
  ASSERT_EQ(gx::UiQuery::hitTest(at), find("btnTip"));
  gx::PixelRect hidden = on("TipPanel/bg");
  ASSERT_GT(hidden.x0, 390) << "the hint panel waits beside the screen";
  gx::Input::injectPointer(at, true);
  frames(1);
  gx::Input::injectPointer(at, false);
  seconds(1.5f);
  gx::PixelRect shown = on("TipPanel/bg");
  EXPECT_NEAR((shown.x0 + shown.x1) / 2, 195, 2) << "the press on the hint button opened the hint panel";
}

}  // namespace
