// Cost of starting the level chooser (its 250 buttons), of one frame of a panel slide in the main menu, and
// of a Tab press's look over the chooser's buttons.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/ArgTween.h"
#include "game/menu/LevelMenu.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "game/sound/musicScript.h"
#include "shell/ui/FocusWalk.h"

using namespace gravenix;

namespace {
void fresh() {
  gx::Engine::reset();
  gx::installSceneFiles();
  gx::Log::setEcho(false);
  gx::Log::take();
  GameData::resetForTests();
  GameManager::resetForTests();
  musicScript::loaded = true;  // past start-up: the menu's music object stays inert
  gx::Screen::setSize(720, 1280);
}
}  // namespace

// The frame in which the chooser starts: the progress is read and the 250 level buttons are made.
static void BM_StartLevelChooser(benchmark::State& state) {
  gx::PlayerPrefs::DeleteAll();
  for (auto _ : state) {
    state.PauseTiming();
    fresh();
    if (!gx::Engine::get().loadSceneNow("LevelMenu")) {
      state.SkipWithError("no LevelMenu scene");
      break;
    }
    state.ResumeTiming();
    gx::Engine::get().step(1.f / 60);
    state.PauseTiming();
    gx::GameObject* panel = gx::GameObject::Find("all_level");
    auto* m = panel ? panel->GetComponent<LevelMenu>() : nullptr;
    if (!m || m->buttonArray.size() != 250) {
      state.SkipWithError("the chooser did not build its 250 buttons");
      break;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartLevelChooser)->Unit(benchmark::kMillisecond);

// One frame while the level panel slides in over the main menu (the game panel waits beside them).
static void BM_PanelSlideFrame(benchmark::State& state) {
  fresh();
  gx::Engine::get().loadSceneNow("MainMenu");
  for (int i = 0; i < 5; ++i) gx::Engine::get().step(1.f / 60);
  gx::GameObject* panel = gx::GameObject::Find("all_level");
  auto* m = panel ? panel->GetComponent<LevelMenu>() : nullptr;
  if (!m) {
    state.SkipWithError("no level panel in the MainMenu scene");
    return;
  }
  for (auto _ : state) {
    if (gx::ArgTween::Count(panel) == 0) {
      state.PauseTiming();
      GameData::getInstance().isLock = false;
      if (panel->transform().localPosition().x == 0)
        m->backMain();
      else
        m->showLevels();
      state.ResumeTiming();
    }
    gx::Engine::get().step(1.f / 60);
  }
}
BENCHMARK(BM_PanelSlideFrame)->Unit(benchmark::kMicrosecond);

// What a Tab press works out on the chooser: every button of its 250 and the top bar, hit-tested on one draw
// list and put in reading order.
static void BM_FocusWalkChooser(benchmark::State& state) {
  gx::PlayerPrefs::DeleteAll();
  fresh();
  if (!gx::Engine::get().loadSceneNow("LevelMenu")) {
    state.SkipWithError("no LevelMenu scene");
    return;
  }
  for (int i = 0; i < 120; ++i) gx::Engine::get().step(1.f / 60);
  size_t reached = 0;
  for (auto _ : state) {
    reached = FocusWalk::reachable().size();
    benchmark::DoNotOptimize(reached);
  }
  state.counters["reachable"] = static_cast<double>(reached);
}
BENCHMARK(BM_FocusWalkChooser)->Unit(benchmark::kMillisecond);
