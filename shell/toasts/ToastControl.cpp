// Self-timed toast: its countdown runs on game time, so it waits while the game is paused.
#include "shell/toasts/ToastControl.h"

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace gravenix {

GX_REGISTER(ToastControl) {
  t.field("isClosed", &ToastControl::isClosed)
      .field("textStr", &ToastControl::textStr)
      .field("time", &ToastControl::time);
}

void ToastControl::setText(const std::string& str) { textStr = str; }

void ToastControl::setTime(float t) { time = t; }

void ToastControl::onClose() {
  isClosed = true;
  gx::Destroy(gameObject(), 1.f);
}

void ToastControl::Start() { StartCoroutine(run()); }

gx::Routine ToastControl::run() {
  isClosed = false;
  const std::string& shown = textStr.empty() ? std::string(emptyText) : textStr;
  for (auto& bg : gameObject()->children()) {
    if (bg->name() != "BG") continue;
    for (auto& label : bg->children())
      if (label->name() == "Text")
        if (auto* t = label->GetComponent<gx::Text>()) t->setText(shown);
  }
  float wait = time;
  if (!std::isfinite(wait) || wait < 0) {
    gx::Log::warning("ToastControl on '" + name() + "': time " + std::to_string(time) + " is not usable; using 0");
    wait = 0;
  }
  co_await gx::WaitForSeconds{wait};
  if (!isClosed) gx::Destroy(gameObject(), 1.f);
}

}  // namespace gravenix
