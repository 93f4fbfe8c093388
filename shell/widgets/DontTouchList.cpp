// Protected areas are square boxes around live objects; entries whose object is gone protect nothing.
#include "shell/widgets/DontTouchList.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace gravenix {

GX_REGISTER(DontTouchList) { t.field("posNotTouch", &DontTouchList::posNotTouch); }

void DontTouchList::Awake() {
  if (!instane) instane = this;
}

bool DontTouchList::isTouch(gx::Vec3 touchScreen) const {
  constexpr float kHalf = 0.7f;
  for (const auto& ref : posNotTouch) {
    gx::GameObject* go = ref.get();
    if (!go) continue;
    gx::Vec3 p = go->transform().position();
    if (touchScreen.x > p.x - kHalf && touchScreen.x < p.x + kHalf && touchScreen.y > p.y - kHalf &&
        touchScreen.y < p.y + kHalf)
      return false;
  }
  return true;
}

}  // namespace gravenix
