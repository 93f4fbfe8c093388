// Cost of loading the first screen headless, cold: the splash's first frame, and the main menu's first drawn frame.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Screen.h"
#include "engine/store/PlayerPrefs.h"
#include "game/common/SceneNames.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "game/sound/musicScript.h"
#include "shell/promo/LoadListAds.h"

using namespace gravenix;

namespace {
// Everything a new run would read again: scenes, templates, pictures, text blocks and font faces. The window of
// the start-up measurements (612x1088 on a 1280-pixel-tall screen) is the size drawn.
void cold() {
  gx::Engine::reset();
  gx::Renderer2D::get().shutdown();
  gx::Resources::clearCache();
  gx::FontLibrary::get().setCandidates({});
  gx::installSceneFiles();
  gx::Log::setEcho(false);
  gx::Log::take();
  GameData::resetForTests();
  GameManager::resetForTests();
  LoadListAds::resetForTests();
  musicScript::loaded = false;
  musicScript::openMainMenuAtStart = true;
  gx::Screen::setSize(612, 1088);
  gx::Renderer2D::get().init(nullptr, true);
}

// One timed run from nothing: everything read again (untimed), then the start-up scene loaded.
bool coldStart(benchmark::State& state) {
  state.PauseTiming();
  cold();
  state.ResumeTiming();
  if (gx::Engine::get().loadSceneNow(scenes::kStart)) return true;
  state.SkipWithError("no Start scene");
  return false;
}

void beginRuns() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  gx::PlayerPrefs::DeleteAll();
}

void endRuns() {
  gx::Engine::reset();
  gx::Renderer2D::get().shutdown();
  gx::Log::take();
}
}  // namespace

// From nothing to the splash's first frame: the scene and its templates built, its pictures read and drawn.
static void BM_FirstFrameOfSplash(benchmark::State& state) {
  beginRuns();
  for (auto _ : state) {
    if (!coldStart(state)) break;
    gx::Engine::get().step(1.f / 60);
  }
  endRuns();
}
BENCHMARK(BM_FirstFrameOfSplash)->Unit(benchmark::kMillisecond);

// From nothing to the main menu's first frame: the splash, then the menu's scene, pictures, texts and fonts.
static void BM_FirstFrameOfMainMenu(benchmark::State& state) {
  beginRuns();
  for (auto _ : state) {
    if (!coldStart(state)) break;
    int frames = 0;
    while (gx::Engine::get().activeScene().name() != scenes::kMainMenu && frames < 10) {
      gx::Engine::get().step(1.f / 60);
      ++frames;
    }
    gx::Engine::get().step(1.f / 60);
    if (gx::Engine::get().activeScene().name() != scenes::kMainMenu) {
      state.SkipWithError("the main menu did not open");
      break;
    }
  }
  endRuns();
}
BENCHMARK(BM_FirstFrameOfMainMenu)->Unit(benchmark::kMillisecond);
