// Shows floating texts from the "EffectManager_TextCrit" event, drawn from the floating-text pool.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "shell/events/EventManager.h"

namespace gravenix {

class CritText : public gx::Component {
 public:
  std::shared_ptr<const gx::Prefab> critText;

  // Shows param near obj in the style whose decimal code is type.
  void EffectManager_TextCrit(gx::GameObject* obj, const EventParam& param, const EventParam& type);

  // A whole decimal integer with an optional sign, surrounding blanks allowed; nullopt otherwise.
  static std::optional<int> parseStyle(const EventParam& type);
  // Moves a floating text sideways so that at the given scale all of it is inside the camera view.
  static void keepInView(gx::GameObject* entry, float scale);

  void OnEnable() override;
  void OnDisable() override;

 private:
  EventManager::Listener listener() { return EventManager::Listener::of(this, &CritText::EffectManager_TextCrit); }
};

}  // namespace gravenix
