// One-shot effects clean themselves up without an owner having to remember them.
#include "shell/widgets/DelayToDestroyOnStart.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace gravenix {

GX_REGISTER(DelayToDestroyOnStart) { t.field("time", &DelayToDestroyOnStart::time); }

void DelayToDestroyOnStart::Start() {
  float seconds = time;
  if (!std::isfinite(seconds) || seconds < 0) {
    gx::Log::warning("DelayToDestroyOnStart on '" + name() + "': time " + std::to_string(time) +
                     " is not usable; using 0");
    seconds = 0;
  }
  gx::Destroy(gameObject(), seconds);
}

}  // namespace gravenix
