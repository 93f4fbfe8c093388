// A screen-wide canvas that outlives scene loads, for the stand-in providers' own screens.
#pragma once

#include "engine/core/GameObject.h"

namespace gravenix {

// A new object named `name` with a canvas drawn at `sortingOrder`, a scaler and a rect, kept across
// scene loads; the caller adds its behaviour to it.
gx::GameObject* makeOverlayCanvas(const char* name, int sortingOrder);

}  // namespace gravenix
