// Registration of the promotion slot tag.
#include "shell/promo/appaditem.h"

#include "engine/core/TypeRegistry.h"

namespace gravenix {
GX_REGISTER(appaditem) { t.field("animDone", &appaditem::animDone).field("img", &appaditem::img); }
}  // namespace gravenix
