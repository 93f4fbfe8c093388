// Toggle group bookkeeping.
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Toggle.h"

namespace gx {

// Keeps a list of registered toggles without duplicates, and switches the others off when one
// reports that it came on.
GX_REGISTER(ToggleGroup) { t.field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

void ToggleGroup::registerToggle(Toggle* t) {
  if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& r) { return r.get() == t; }))
    toggles_.emplace_back(t);
}

void ToggleGroup::unregisterToggle(Toggle* t) {
  // Entries whose toggle no longer exists are dropped on the same pass.
  std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::notifyToggleOn(Toggle* on) {
  // Each setIsOn(false) can run listeners that register or unregister toggles, so the loop walks a
  // copy.
  auto copy = toggles_;
  for (auto& r : copy)
    if (Toggle* t = r.get(); t && t != on && t->isOn) t->setIsOn(false);
}

bool ToggleGroup::anyTogglesOn() const { return activeToggle() != nullptr; }

Toggle* ToggleGroup::activeToggle() const {
  for (auto& r : toggles_)
    if (Toggle* t = r.get(); t && t->isOn && t->isActiveAndEnabled()) return t;
  return nullptr;
}

}  // namespace gx
