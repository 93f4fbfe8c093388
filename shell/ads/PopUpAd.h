// A marker behaviour of the ad kit, kept for scenes that carry it; it has no fields and no operations.
#pragma once

#include "engine/core/Component.h"

namespace gravenix {

class PopUpAd : public gx::Component {};

}  // namespace gravenix
