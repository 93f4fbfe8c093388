// Shows the pooled touch effect near an object when called directly.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shell/events/EventManager.h"

namespace gravenix {

class EffectManager : public gx::Component {
 public:
  gx::Ref<gx::GameObject> UI;

  // param and type are ignored; the effect's template returns itself to the pool.
  void EffectManager_TouchEffect(gx::GameObject* obj, const EventParam& param, const EventParam& type);
};

}  // namespace gravenix
