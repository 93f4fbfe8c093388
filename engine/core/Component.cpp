// Enabling, disabling and routine ownership of components.
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace gx {

// Switches components on and off and passes their routines to the engine's scheduler. Awake comes
// once, before the first OnEnable; enabledCalled_ then pairs each OnEnable with one OnDisable.
Component::~Component() {
  if (updateSlot_ >= 0) Engine::get().componentDeactivated(*this);
}

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!owner_ || destroyed_ || !owner_->activeInHierarchy()) return;
  if (on && !enabledCalled_) {
    // Awake and OnEnable may destroy this component at once.
    Ref<Component> self(this);
    if (!awoken_) {
      awoken_ = true;
      Awake();
    }
    // Awake may have destroyed or disabled this component, or already had it enabled, so OnEnable
    // goes out only if it is still due.
    if (!self || enabledCalled_ || !enabled_ || !owner_->activeInHierarchy()) return;
    enabledCalled_ = true;
    OnEnable();
    if (self && enabledCalled_) Engine::get().componentActivated(*this);
  } else if (!on && enabledCalled_) {
    // Cleared before OnDisable, so a setEnabled(true) made inside that callback gets its own
    // OnEnable.
    enabledCalled_ = false;
    Engine::get().componentDeactivated(*this);
    OnDisable();
  }
}

int Component::StartCoroutine(Routine&& r) {
  // Returns 0 when no routine was started.
  if (destroyed_ || !owner_ || !owner_->activeInHierarchy()) return 0;
  return Engine::get().routines().start(this, std::move(r));
}

void Component::StopCoroutine(int id) { Engine::get().routines().stop(id); }
void Component::StopAllCoroutines() { Engine::get().routines().stopOwner(this); }

}  // namespace gx
