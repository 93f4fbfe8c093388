// Data registration of HorizontalLayoutGroup.
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/TypeRegistry.h"

namespace gx {

GX_REGISTER(HorizontalLayoutGroup) { HorizontalOrVerticalLayoutGroup::describe(t); }

}  // namespace gx
