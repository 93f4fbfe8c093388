// One-finger panning of a camera: against the finger, along the chosen axes, held inside the map.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/editor/CameraControls.h"

namespace gravenix {
namespace {

// Drives a camera's panning with injected finger events. An event is queued through gx::Input and
// takes effect in the next frame, so each one is followed by frames(1) or more before the position
// is read. The camera's default 7.2 by 12.8 view decides how near the map's edges its centre may
// come.
class CameraControlsTest : public ::testing::Test {
 protected:
  gx::GameObject* go = nullptr;
  CameraControls* cc = nullptr;

  void SetUp() override {
    gx::Engine::reset();
    gx::Input::clear();
    gx::Screen::setSize(720, 1280);
    go = gx::GameObject::create("gameCam");
    go->transform().setPosition({0, 0, -10});
    go->AddComponent<gx::Camera>();  // 7.2 by 12.8 units of view
    cc = go->AddComponent<CameraControls>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) gx::Engine::get().step(0.02f);
  }
  static void finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 3;
    e.tfinger.x = x;
    e.tfinger.y = y;
    gx::Input::handleEvent(e);
  }
  gx::Vec3 pos() { return go->transform().position(); }
};

TEST_F(CameraControlsTest, TagsItsCameraAsMainAndStartsAtItsDefaultPosition) {
  // Set before the first frame, since the component applies it when it starts.
  cc->defaultPosition = {2, 1, 0};
  frames(1);
  EXPECT_EQ(go->tag(), "MainCamera");
  EXPECT_FLOAT_EQ(pos().x, 2);
  EXPECT_FLOAT_EQ(pos().y, 1);
  EXPECT_FLOAT_EQ(pos().z, -10) << "the depth is kept";
}

TEST_F(CameraControlsTest, PansAgainstTheFingerAlongItsAxesWithinTheMap) {
  struct Case {
    const char* name;
    CameraControls::DragAxes axes;
    bool movesX, movesY;
  };
  for (Case c :
       {Case{"XY", CameraControls::DragAxes::XY, true, true}, Case{"X", CameraControls::DragAxes::X, true, false},
        Case{"y", CameraControls::DragAxes::y, false, true}}) {
    SCOPED_TRACE(c.name);
    // Each case starts from the centre again, because the one before has moved the camera.
    go->transform().setPosition({0, 0, -10});
    cc->dragAxes = c.axes;
    frames(1);
    finger(SDL_FINGERDOWN, 0.5f, 0.5f);
    frames(1);
    // SDL's y grows downwards, so 0.55 is lower on the screen than 0.5.
    finger(SDL_FINGERMOTION, 0.45f, 0.55f);  // left and down on the screen
    frames(1);
    EXPECT_EQ(pos().x > 0, c.movesX) << "a finger moving left pans right";
    EXPECT_EQ(pos().y > 0, c.movesY) << "a finger moving down pans up";
    finger(SDL_FINGERUP, 0.45f, 0.55f);
    // The lift is handled here, so the next case begins with no finger down.
    frames(2);
  }
  // The map is 30 by 20 units around (0, 0): the camera's centre stays 3.6 and 6.4 inside its edges.
  go->transform().setPosition({100, -100, -10});
  // No finger is down, yet the position is pulled back to x = 11.4, y = -3.6: the limits hold in
  // any frame.
  frames(1);
  EXPECT_NEAR(pos().x, 15 - 3.6f, 1e-4);
  EXPECT_NEAR(pos().y, -10 + 6.4f, 1e-4);
}

TEST_F(CameraControlsTest, AViewWiderThanTheMapStaysOnItsCentre) {
  // The corners (-1, -1) and (3, 1) make a map of 4 by 2 units, smaller than the view both ways.
  // Its centre is ((-1 + 3) / 2, (-1 + 1) / 2) = (1, 0), which is where the camera must end.
  cc->sizeX = {-1, -1};
  cc->sizeY = {3, 1};
  cc->bounds = {2, 1};
  go->transform().setPosition({5, 5, -10});
  frames(1);
  EXPECT_FLOAT_EQ(pos().x, 1);
  EXPECT_FLOAT_EQ(pos().y, 0);
}

}  // namespace
}  // namespace gravenix
