// Cost of building a 6x6 board of 13 blocks from its level line, and of one frame of a drag on it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/GravenixData.h"
#include "game/board/gravenix.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"

using namespace gravenix;

namespace {
// Thirteen blocks, the most any shipped level has.
const char* kLine =
    R"({"b":[{"x":1,"y":3,"w":2,"h":1},{"x":0,"y":5,"w":3,"h":1},{"x":3,"y":5,"w":2,"h":1},{"x":5,"y":3,"w":1,"h":3},)"
    R"({"x":0,"y":2,"w":1,"h":3},{"x":3,"y":2,"w":1,"h":3},{"x":4,"y":3,"w":1,"h":2},{"x":1,"y":2,"w":2,"h":1},)"
    R"({"x":4,"y":2,"w":2,"h":1},{"x":0,"y":0,"w":1,"h":2},{"x":1,"y":0,"w":3,"h":1},{"x":4,"y":0,"w":2,"h":1},)"
    R"({"x":2,"y":1,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})";

::gravenix::gravenix* scene() {
  // Engine, progress and level data outlive a single benchmark, so all of them are reset before
  // the level text is added and any object is created.
  gx::Engine::reset();
  gx::Log::setEcho(false);
  GameData::resetForTests();
  GameManager::resetForTests();
  GravenixData::resetForTests();
  gx::Resources::addText("gravenix/0", std::string(kLine) + "\n");
  gx::Screen::setSize(720, 1280);
  auto* cam = gx::GameObject::create("Main Camera");
  // The drag benchmark gets its camera from Camera::main(), so the scene needs one tagged as the
  // main camera.
  cam->setTag("MainCamera");
  cam->transform().setPosition({0, 0, -10});
  cam->AddComponent<gx::Camera>();
  auto* root = gx::GameObject::create("root");
  auto* frame = gx::GameObject::create("chessboard", root);
  // Six units for six cells, so one cell is one world unit. The grip offset in the drag benchmark
  // relies on this.
  frame->AddComponent<gx::RectTransform>()->sizeDelta = {6, 6};
  frame->AddComponent<gx::Image>();
  gx::GameObject::create("gridContainerori", root);
  // The board component is added last, once the frame and the container beside it exist under the
  // same root.
  auto* b = gx::GameObject::create("gravenix", root)->AddComponent<::gravenix::gravenix>();
  // Gives the new objects one frame before a caller uses the board.
  gx::Engine::get().step(1.f / 60);
  return b;
}
}  // namespace

static void BM_BuildBoardOf13Blocks(benchmark::State& state) {
  ::gravenix::gravenix* b = scene();
  for (auto _ : state) {
    // Tear-down of the previous board is not part of a build.
    state.PauseTiming();
    // The first iteration clears a board that has not been built yet; later ones clear the board
    // of the round before.
    b->clear(false);
    state.ResumeTiming();
    b->init();
    gx::Engine::get().step(1.f / 60);  // the build runs at the end of this frame
  }
  gx::Engine::reset();
}
BENCHMARK(BM_BuildBoardOf13Blocks)->Unit(benchmark::kMicrosecond);

static void BM_FrameOfADrag(benchmark::State& state) {
  ::gravenix::gravenix* b = scene();
  b->init();
  gx::Engine::get().step(1.f / 60);
  gx::Camera* cam = gx::Camera::main();
  // The build has to be over by now, as scene() itself creates no gridContainer. Index 5 is the
  // sixth block of the level line: x 3, y 2, one wide and three high.
  gx::GameObject* bar = gx::GameObject::Find("gridContainer")->child(5);  // a vertical three-cell block
  // Half of the block's 1 by 3 size, so the pointer grips it at its centre.
  gx::Vec3 at = bar->transform().position() + gx::Vec3{0.5f, 1.5f, 0};
  gx::Input::injectPointer(cam->WorldToWindowPoint(at), true);
  // The press gets a frame of its own before the pointer moves, so the timed frames hold only
  // dragging.
  gx::Engine::get().step(1.f / 60);
  float t = 0;
  for (auto _ : state) {
    t += 0.05f;
    // The pointer stays pressed and swings up to 0.4 of a cell either side of the grip, along the
    // block's length. At 0.05 a frame, a full swing takes about 126 frames.
    gx::Input::injectPointer(cam->WorldToWindowPoint(at + gx::Vec3{0, 0.4f * std::sin(t), 0}), true);
    gx::Engine::get().step(1.f / 60);
  }
  gx::Engine::reset();
}
BENCHMARK(BM_FrameOfADrag)->Unit(benchmark::kMicrosecond);
