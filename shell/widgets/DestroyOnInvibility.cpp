// Objects that fly off screen (cars, stars) are dropped instead of living on unseen.
#include "shell/widgets/DestroyOnInvibility.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace gravenix {

GX_REGISTER(DestroyOnInvibility) { t.field("time", &DestroyOnInvibility::time); }

void DestroyOnInvibility::OnBecameInvisible() {
  if (time != 0)
    gx::Destroy(gameObject(), time);
  else
    gx::Destroy(gameObject());
}

}  // namespace gravenix
