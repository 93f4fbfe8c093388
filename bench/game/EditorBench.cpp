// Cost of one frame of dragging a piece in the level editor on a 20x20 board holding 60 pieces.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/editor/LevelEditor.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "game/sound/musicScript.h"

using namespace gravenix;

namespace {
void frames(int n) {
  for (int i = 0; i < n; ++i) gx::Engine::get().step(1.f / 60);
}

gx::Vec2 win(gx::Vec3 w) { return gx::Camera::main()->WorldToWindowPoint(w); }

// Real pointer drags from the palette, so the board is built exactly as a designer builds it.
void dropAt(LevelEditor* ed, const char* palette, int x, int y) {
  float cell = ed->frameWidth / static_cast<float>(ed->gridSizeX);
  const gx::Vec3 grip{0.02f, 0.02f, 0};
  gx::Vec3 from = gx::GameObject::Find(palette)->transform().position() + grip;
  gx::Vec3 to =
      ed->chessBoard->transform().position() + gx::Vec3{static_cast<float>(x), static_cast<float>(y), 0} * cell + grip;
  gx::Input::injectPointer(win(from), true);
  frames(1);
  gx::Input::injectPointer(win(to), true);
  frames(1);
  gx::Input::injectPointer(win(to), false);
  frames(2);
}
}  // namespace

static void BM_EditorDragFrameOn20x20With60Pieces(benchmark::State& state) {
  gx::Engine::reset();
  gx::Log::setEcho(false);
  GameData::resetForTests();
  GameManager::resetForTests();
  gx::Screen::setSize(720, 1280);
  gx::installSceneFiles();
  // Opened directly, as with --scene LevelEditor: its music object must not go on to the main menu.
  musicScript::openMainMenuAtStart = false;
  bool loaded = gx::Engine::get().loadSceneNow("LevelEditor");
  if (loaded) frames(2);
  musicScript::openMainMenuAtStart = true;
  LevelEditor* ed = loaded ? LevelEditor::find() : nullptr;
  if (!ed) {
    state.SkipWithError("no level editor in the LevelEditor scene");
    gx::Engine::reset();
    return;
  }
  for (int i = 0; i < 15; ++i) ed->plus();
  frames(1);
  // Sixty upright two-cell pieces: three rows of twenty, with the key block's row (19) left free.
  for (int row : {0, 4, 8})
    for (int col = 0; col < 20; ++col) dropAt(ed, "blocks3", col, row);
  if (ed->container->childCount() != 60) {
    state.SkipWithError("the board did not take 60 pieces");
    return;
  }
  gx::GameObject* held = ed->container->child(30);
  float cell = ed->frameWidth / 20;
  gx::Vec3 at = held->transform().position() + gx::Vec3{cell / 2, cell / 2, 0};
  gx::Input::injectPointer(win(at), true);
  frames(1);
  float t = 0;
  for (auto _ : state) {
    t += 0.05f;
    gx::Input::injectPointer(win(at + gx::Vec3{3 * cell * std::sin(t), 4 * cell * std::cos(t), 0}), true);
    gx::Engine::get().step(1.f / 60);
  }
  gx::Input::injectPointer(win(at), false);
  frames(2);
  gx::Engine::reset();
}
BENCHMARK(BM_EditorDragFrameOn20x20With60Pieces)->Unit(benchmark::kMicrosecond);
