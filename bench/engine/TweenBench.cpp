// Cost of one frame with 200 running tweens of both styles on separate objects.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/ArgTween.h"
#include "engine/tween/FluentTween.h"

namespace {

void setUp(int count) {
  gx::Engine::reset();
  for (int i = 0; i < count; ++i) {
    auto* go = gx::GameObject::create("tile" + std::to_string(i));
    switch (i % 4) {
      // Endless loops keep every tween running for as long as the benchmark lasts.
      case 0:
        gx::DOMove(go, gx::Vec3{5, 5, 0}, 1).SetLoops(-1, gx::LoopType::Yoyo);
        break;
      case 1:
        gx::DOPunchScale(go, gx::Vec3{0.2f, 0.2f, 0}, 0.5f, 10, 1).SetLoops(-1);
        break;
      case 2:
        gx::ArgTween::MoveTo(
            go, gx::ArgTween::Hash("x", 3, "time", 1, "easetype", "easeOutBounce", "looptype", "pingPong"));
        break;
      default:
        gx::ArgTween::ScaleTo(go, gx::ArgTween::Hash("x", 2, "time", 1, "looptype", "loop", "onupdate", [] {}));
        break;
    }
  }
  gx::Engine::get().step(1.f / 60);  // every tween past its start
}

void BM_FrameWith200Tweens(benchmark::State& state) {
  setUp(200);
  for (auto _ : state) gx::Engine::get().step(1.f / 60);
  gx::Engine::reset();
}
BENCHMARK(BM_FrameWith200Tweens);

// The same frame without tweens, to tell the tweens' share from the frame loop's.
void BM_FrameWithoutTweens(benchmark::State& state) {
  gx::Engine::reset();
  for (int i = 0; i < 200; ++i) gx::GameObject::create("tile" + std::to_string(i));
  for (auto _ : state) gx::Engine::get().step(1.f / 60);
  gx::Engine::reset();
}
BENCHMARK(BM_FrameWithoutTweens);

}  // namespace
