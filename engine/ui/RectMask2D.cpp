// Data registration of RectMask2D; the clipping itself is done by the draw list.
#include "engine/ui/RectMask2D.h"

#include "engine/core/TypeRegistry.h"

namespace gx {

GX_REGISTER(RectMask2D) {}

}  // namespace gx
