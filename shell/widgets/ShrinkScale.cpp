// One scale tween at a time per control: a quick press and release must not leave two fighting.
#include "shell/widgets/ShrinkScale.h"

#include "engine/core/Transform.h"
#include "engine/tween/FluentTween.h"

namespace gravenix::shrink {

void scaleTo(gx::Component& owner, gx::Tween& running, float to, float seconds) {
  running.Kill();
  running = gx::DOScale(owner.transform(), to, seconds).SetUpdate(true).SetLink(&owner);
}

}  // namespace gravenix::shrink
