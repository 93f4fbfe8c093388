// Data registration of Mask; the clipping itself is done by the draw list.
#include "engine/ui/Mask.h"

#include "engine/core/TypeRegistry.h"

namespace gx {

GX_REGISTER(Mask) { t.field("showMaskGraphic", &Mask::showMaskGraphic); }

}  // namespace gx
