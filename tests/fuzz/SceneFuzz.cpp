// Fuzz harness: a scene file is parsed, built with every registered type and run for one frame.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/GameTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gx::Log::setEcho(false);
  gravenix::registerGameTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gx::Engine::reset();
  auto json = gx::parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (json) {
    gx::Scene& scene = gx::Engine::get().activeScene();
    gx::buildSceneFromData(scene, *json, "fuzz scene");
    gx::Engine::get().step(1.f / 60);
  }
  gx::Engine::reset();
  gx::Log::take();
  return 0;
}
