// Data registration of Shadow; the renderer draws the copies.
#include "engine/ui/Shadow.h"

#include "engine/core/TypeRegistry.h"

namespace gx {

GX_REGISTER(Shadow) { t.field("effectColor", &Shadow::effectColor).field("effectDistance", &Shadow::effectDistance); }

}  // namespace gx
