// Fuzz harness: an object template, which may include itself by its own path, instantiated twice.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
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
  gx::Resources::clearCache();
  auto json = gx::parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (json && json->is_object()) {
    // Registered under the name inputs use to include it: "fuzz/t".
    auto prefab = std::make_shared<gx::Prefab>();
    prefab->path = "fuzz/t";
    prefab->data = std::move(*json);
    gx::Resources::addTemplate(prefab->path, prefab);
    gx::GameObject* a = gx::Instantiate(prefab);
    if (a) gx::Instantiate(a);
    gx::Engine::get().step(1.f / 60);
  }
  gx::Engine::reset();
  gx::Resources::clearCache();
  gx::Log::take();
  return 0;
}
