// Fuzz harness: a scene file is parsed, built with every registered type and run for one frame.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/GameTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gx::Log::setEcho(false);
  gravenix::registerGameTypes();
  // A menu's promotion holder fetches its list on its first frame: not a web address, so that fetch is
  // answered as failed without a name lookup or a connection, whatever the input builds.
  setenv("GRAVENIX_PROMO_URL", "fuzz:no-list", 1);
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
