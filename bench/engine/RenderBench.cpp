// Cost of one headless frame: 2,000 textured sprites plus a UI of 30 texts, against a 16 ms budget.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/UiQuery.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace gx;

// A 64x64 picture with soft edges in a temporary file, so sprites go through real texture sampling.
std::shared_ptr<Sprite> texturedSquare() {
  static std::shared_ptr<Sprite> s;
  if (s) return s;
  std::filesystem::path file = std::filesystem::temp_directory_path() / "gx_bench_square.png";
  SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      int edge = std::min(std::min(x, 63 - x), std::min(y, 63 - y));
      static_cast<Uint32*>(img->pixels)[y * (img->pitch / 4) + x] = SDL_MapRGBA(
          img->format, 255, static_cast<Uint8>(128 + x), static_cast<Uint8>(4 * y), edge < 4 ? 60 * edge : 255);
    }
  IMG_SavePNG(img, file.string().c_str());
  SDL_FreeSurface(img);
  s = std::make_shared<Sprite>();
  s->path = "bench/textured";
  s->file = file;
  s->pixelWidth = s->pixelHeight = 64;
  s->pixelsPerUnit = 160;  // 40 window pixels at the reference size
  return s;
}

void buildScene(int sprites, int texts, bool textured = false) {
  GameObject* c = GameObject::create("Main Camera");
  c->setTag("MainCamera");
  c->AddComponent<Camera>();
  auto square = std::make_shared<Sprite>();
  square->path = "bench/square";
  square->pixelWidth = square->pixelHeight = 40;
  for (int i = 0; i < sprites; ++i) {
    GameObject* g = GameObject::create("s" + std::to_string(i));
    g->transform().setPosition({-3.4f + (i % 40) * 0.17f, -6 + (i / 40) * 0.24f, 0});
    g->transform().setLocalRotation(static_cast<float>(i % 7) * 5);
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->sprite = textured ? texturedSquare() : square;
    sr->setColor({(i % 5) / 5.f, 0.6f, 0.9f, 1});
    sr->sortingOrder = i % 3;
  }
  GameObject* canvas = GameObject::create("Canvas");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < texts; ++i) {
    GameObject* panel = GameObject::create("panel" + std::to_string(i), canvas);
    auto* rt = panel->AddComponent<RectTransform>();
    rt->sizeDelta = {320, 36};
    rt->setAnchoredPosition({(i % 2) * 340.f - 170, 580 - (i / 2) * 80.f});
    panel->AddComponent<Image>()->setColor({0, 0, 0, 0.5f});
    GameObject* label = GameObject::create("label", panel);
    label->AddComponent<RectTransform>()->sizeDelta = {320, 36};
    auto* t = label->AddComponent<Text>();
    t->text = "Level " + std::to_string(i + 1) + " · Màn chơi · 关卡";
    t->fontSize = 26;
    t->alignment = TextAnchor::MiddleCenter;
  }
}

void BM_HeadlessFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Log::setEcho(false);
  Engine::reset();
  Screen::setSize(720, 1280);
  if (!Renderer2D::get().init(nullptr, true)) {
    state.SkipWithError("no software renderer");
    return;
  }
  buildScene(static_cast<int>(state.range(0)), 30, state.range(1) != 0);
  Engine::get().step(1.f / 60);  // textures and text blocks are made on the first frame
  for (auto _ : state) Renderer2D::get().drawFrame(true);
  state.counters["sprites"] = static_cast<double>(state.range(0));
  Engine::reset();
  Renderer2D::get().shutdown();
  Log::take();
}
// Second argument: 0 plain-colour sprites, 1 sprites from a picture file.
BENCHMARK(BM_HeadlessFrame)->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMillisecond);

// The driver asks for an object's rectangle every step; it lays out the whole tree first.
void BM_ScreenRectQuery(benchmark::State& state) {
  Log::setEcho(false);
  Engine::reset();
  buildScene(2000, 30);
  GameObject* target = GameObject::Find("Canvas/panel7");
  for (auto _ : state) benchmark::DoNotOptimize(UiQuery::screenRectOf(*target));
  Engine::reset();
  Log::take();
}
BENCHMARK(BM_ScreenRectQuery)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A frame without drawing: layout, hit tests for the pointer and visibility over the same scene.
void BM_FrameWithoutDrawing(benchmark::State& state) {
  Log::setEcho(false);
  Engine::reset();
  Renderer2D::get().shutdown();
  buildScene(2000, 30);
  gx::Input::injectPointer({360, 640}, false);
  for (auto _ : state) Engine::get().step(1.f / 60);
  Engine::reset();
  Log::take();
}
BENCHMARK(BM_FrameWithoutDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
