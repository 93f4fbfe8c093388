// Data registration of VerticalLayoutGroup.
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/TypeRegistry.h"

namespace gx {

GX_REGISTER(VerticalLayoutGroup) { HorizontalOrVerticalLayoutGroup::describe(t); }

}  // namespace gx
