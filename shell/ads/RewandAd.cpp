// Registration of the field-less rewarded-video marker.
#include "shell/ads/RewandAd.h"

#include "engine/core/TypeRegistry.h"

namespace gravenix {
GX_REGISTER(RewandAd) {}
}  // namespace gravenix
