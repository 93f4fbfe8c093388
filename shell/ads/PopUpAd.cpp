// Registration of the field-less interstitial marker.
#include "shell/ads/PopUpAd.h"

#include "engine/core/TypeRegistry.h"

namespace gravenix {
GX_REGISTER(PopUpAd) {}
}  // namespace gravenix
