// Real-time countdown: it keeps running while game time is stopped, so pooled effects still come back.
#include "shell/pools/DelayToDestoryRT.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace gravenix {

GX_REGISTER(DelayToDestoryRT) {
  t.field("time", &DelayToDestoryRT::time).field("isDeactiveOnly", &DelayToDestoryRT::isDeactiveOnly);
}

gx::Routine DelayToDestoryRT::countdown() {
  float seconds = time;
  if (!std::isfinite(seconds) || seconds < 0) {
    gx::Log::warning("DelayToDestoryRT on '" + name() + "': time " + std::to_string(time) + " is not usable; using 0");
    seconds = 0;
  }
  co_await gx::WaitForSecondsRealtime{seconds};
  if (isDeactiveOnly)
    gameObject()->SetActive(false);
  else
    gx::Destroy(gameObject());
}

void DelayToDestoryRT::ResetDelay() {
  StopAllCoroutines();
  // An inactive object cannot run a countdown; its next activation starts one anyway.
  if (isActiveAndEnabled()) StartCoroutine(countdown());
}

void DelayToDestoryRT::OnEnable() { StartCoroutine(countdown()); }

void DelayToDestoryRT::OnDisable() { StopAllCoroutines(); }

}  // namespace gravenix
