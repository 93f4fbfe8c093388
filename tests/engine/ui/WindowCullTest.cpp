// Tests for the window test that keeps pictures and texts beside the screen from loading.
#include "engine/ui/WindowCull.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/render/Painter.h"
#include "engine/render/Screen.h"

namespace gx {
namespace {

struct Case {
  const char* what;
  Rect box;  // in window pixels (the view and the object are identities)
  bool near;
};

TEST(WindowCullTest, BoxNearTheScreenIsDrawnAndOneBesideItIsNot) {
  Screen::setSize(720, 1280);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"inside", {100, 100, 200, 50}, true},
      {"across the right edge", {700, 100, 200, 50}, true},
      // Shadows and overhanging glyphs reach a few pixels past the box.
      {"just past the right edge", {730, 100, 200, 50}, true},
      // Where the level panel waits beside the main menu.
      {"a panel's width to the right", {764, 224, 112, 100}, false},
      {"above", {100, -300, 200, 50}, false},
      {"below", {100, 1400, 200, 50}, false},
      {"to the left", {-400, 100, 200, 50}, false},
      {"covering the whole screen", {-100, -100, 1000, 1500}, true},
      {"broken position", {nan, 100, 200, 50}, true},
  };
  Painter p = Painter::recorder(Affine{}, 1, 720, 1280);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WindowCull::nearWindow(p, Affine{}, c.box), c.near);
  }
}

TEST(WindowCullTest, TheObjectsTransformMovesItsBox) {
  Screen::setSize(720, 1280);
  Painter p = Painter::recorder(Affine{}, 1, 720, 1280);
  Rect box{100, 100, 200, 50};
  EXPECT_FALSE(WindowCull::nearWindow(p, Affine::trs({720, 0, 0}, 0, {1, 1, 1}), box));
  EXPECT_TRUE(WindowCull::nearWindow(p, Affine::trs({-720, 0, 0}, 0, {1, 1, 1}), Rect{800, 100, 200, 50}));
}

}  // namespace
}  // namespace gx
