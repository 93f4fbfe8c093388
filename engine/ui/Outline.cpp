// Data registration of Outline.
#include "engine/ui/Outline.h"

#include "engine/core/TypeRegistry.h"

namespace gx {

GX_REGISTER(Outline) {
  t.field("effectColor", static_cast<Color Outline::*>(&Outline::effectColor))
      .field("effectDistance", static_cast<Vec2 Outline::*>(&Outline::effectDistance));
}

}  // namespace gx
