// The street decorations over a minute of play: drawn behind every control and caption they cross, and on screen.
#include <string>
#include <vector>

#include "engine/input/UiQuery.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "tests/game/menu/MenuFixture.h"

using namespace gravenix;

namespace {

// Passers-by and cars come in from beside the view and leave past it; the rest must stay inside it.
bool walksInFromOutside(const gx::GameObject& g) {
  const std::string& n = g.name();
  return n.rfind("walker", 0) == 0 || n.rfind("car_", 0) == 0 || n.rfind("car", 0) == 0;
}

bool isControl(gx::GameObject& g) { return g.GetComponent<gx::Button>() || g.GetComponent<gx::Text>(); }

class DecorOrderTest : public gravenix::testing::MenuFixture {
 protected:
  // One frame's drawing order: every world sprite outside the canvases that meets a control or caption
  // must be drawn before it.
  void checkFrame(const std::string& where) {
    gx::DrawList::layoutAll();
    const std::vector<gx::DrawItem> items = gx::DrawList::build(gx::Camera::main());
    struct Placed {
      size_t at;
      gx::GameObject* go;
      gx::PixelRect r;
    };
    std::vector<Placed> decor, controls;
    for (size_t i = 0; i < items.size(); ++i) {
      const gx::DrawItem& it = items[i];
      if (!it.graphic || !it.object || it.alpha <= 0.01f) continue;
      auto r = gx::UiQuery::screenRectOf(*it.object);
      if (!r || r->empty() || r->intersect({0, 0, 720, 1280}).empty()) continue;
      if (!it.ui && !it.canvas)
        decor.push_back({i, it.object, *r});
      else if (it.ui && isControl(*it.object) && gx::UiQuery::isShown(*it.object))
        controls.push_back({i, it.object, *r});
    }
    ASSERT_FALSE(controls.empty()) << where;
    for (const Placed& d : decor) {
      if (!walksInFromOutside(*d.go)) {
        EXPECT_GE(d.r.x0, -0.5f) << where << ": '" << d.go->name() << "' runs off the left edge";
        EXPECT_LE(d.r.x1, 720.5f) << where << ": '" << d.go->name() << "' runs off the right edge";
      }
      for (const Placed& c : controls) {
        gx::PixelRect both = d.r.intersect(c.r);
        if (both.width() * both.height() < 1) continue;
        EXPECT_LT(d.at, c.at) << where << ": '" << d.go->name() << "' is drawn over '" << c.go->name() << "'";
      }
    }
  }
  // A minute of play, looked at twice a second.
  void watchAMinute(const std::string& where) {
    for (int i = 0; i < 120 && !HasFatalFailure(); ++i) {
      frames(30);
      checkFrame(where + " at " + std::to_string(i * 30 + 30) + " frames");
    }
  }
};

TEST_F(DecorOrderTest, OnTheMainMenu) {
  open("MainMenu");
  watchAMinute("main menu");
}

TEST_F(DecorOrderTest, OnTheLevelChooser) {
  solved(0, 3);
  open("MainMenu");
  menu()->OnClick(find("btnLevels"));
  frames(75);
  chooser()->selectDifficulty(find("btneasy"));
  frames(45);
  watchAMinute("chooser");
}

TEST_F(DecorOrderTest, OnTheGamePanel) {
  open("Game");
  watchAMinute("game panel");
}

}  // namespace
