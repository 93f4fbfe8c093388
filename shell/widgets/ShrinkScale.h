// The press-and-release scale tween shared by the shrinking button and switch.
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace gravenix::shrink {

// The press scale for a resting scale: a tenth smaller.
inline float pressScaleFor(float defaultScale) { return defaultScale - defaultScale / 10; }

// Replaces the running scale tween of owner by one to `to`, on real time so it works under a pause.
void scaleTo(gx::Component& owner, gx::Tween& running, float to, float seconds);

}  // namespace gravenix::shrink
