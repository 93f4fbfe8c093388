// Touch effects: a pooled entry placed near the object with a little sideways scatter.
#include "shell/pools/EffectManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "shell/pools/Pools.h"

namespace gravenix {

// Takes a touch-effect entry from the scene's Pools, places it by the given object and activates
// it last, so its enable steps start at the new position. Without a pool, an object or an entry
// nothing is shown.
GX_REGISTER(EffectManager) { t.field("UI", &EffectManager::UI); }

void EffectManager::EffectManager_TouchEffect(gx::GameObject* obj, const EventParam&, const EventParam&) {
  Pools* pools = Pools::instane.get();
  if (!pools) return;
  if (!obj) {
    gx::Log::warning("EffectManager: no object to show a touch effect near");
    return;
  }
  gx::GameObject* entry = pools->GetObjectPool(pools->touchEffectList, pools->touchEffect, "touchEffect");
  if (!entry) return;
  gx::Vec3 at = obj->transform().position();
  // An object at x 2, y 1 gives x from 1.5 to 2.5 and y 1.5.
  float r = gx::Random::Range(-0.5f, 0.5f);
  entry->transform().setPosition({at.x + r, at.y + 0.5f, 0});
  entry->SetActive(true);
}

}  // namespace gravenix
