// Cost of one engine frame over a populated scene, and of instantiating a template.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/tween/FluentTween.h"

using namespace gx;

namespace {
// Shifts its object by 0.1 units a second along x. The position is read and written back on every
// step, so each one costs an update call plus a transform change.
struct Spinner : Component {
  void Update() override {
    Vec3 p = transform().localPosition();
    p.x += Time::deltaTime() * 0.1f;
    transform().setLocalPosition(p);
  }
};
// Has no Update of its own. Every child object carries one, so the scene also holds components
// without per-frame behaviour.
struct Inert : Component {
  int value = 0;
};

// 2,000 objects in a shallow tree, 200 with a per-frame behaviour and 200 more with a running tween.
void populate() {
  Engine::reset();
  // 40 roots with 49 children each give 40 + 1,960 = 2,000 objects.
  for (int r = 0; r < 40; ++r) {
    GameObject* root = GameObject::create("root" + std::to_string(r));
    for (int c = 0; c < 49; ++c) {
      GameObject* g = GameObject::create("obj", root);
      g->AddComponent<Inert>();
      // The running index goes from 0 to 1,959, so remainder 0 picks 196 children. The tweens take
      // remainder 5, so no object has both a Spinner and a tween.
      if ((r * 49 + c) % 10 == 0) g->AddComponent<Spinner>();
      // 200 endless tweens on other objects.
      if ((r * 49 + c) % 10 == 5) DOMoveY(g, 1.f, 2.f).SetLoops(-1, LoopType::Yoyo);
    }
  }
  // One step before timing keeps first-frame work out of the measured loop.
  Engine::get().step(1.f / 60);
}
}  // namespace

static void BM_FrameOf2000Objects200Behaviours200Tweens(benchmark::State& state) {
  populate();
  for (auto _ : state) Engine::get().step(1.f / 60);
  Engine::reset();
}
BENCHMARK(BM_FrameOf2000Objects200Behaviours200Tweens)->Unit(benchmark::kMicrosecond);

static void BM_Instantiate20ObjectTemplate(benchmark::State& state) {
  Engine::reset();
  Json node = Json::object();
  node["name"] = "panel";
  Json kids = Json::array();
  // Child i sits at x = i. These 19 and the panel itself make the 20 objects.
  for (int i = 0; i < 19; ++i) kids.push_back(Json{{"name", "child" + std::to_string(i)}, {"pos", {i, 0, 0}}});
  node["children"] = kids;
  Prefab p{"bench/panel", node};
  GameObject* parent = GameObject::create("parent");
  for (auto _ : state) {
    GameObject* g = Instantiate(p, parent);
    benchmark::DoNotOptimize(g);
    // Each copy is destroyed off the clock, so copies don't pile up under the parent and only
    // instantiation is timed.
    state.PauseTiming();
    DestroyImmediate(g);
    state.ResumeTiming();
  }
  Engine::reset();
}
BENCHMARK(BM_Instantiate20ObjectTemplate)->Unit(benchmark::kMicrosecond);
