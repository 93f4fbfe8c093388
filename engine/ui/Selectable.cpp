// State tracking and the tint/scale of the pressed look.
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace gx {

// Reduces the two pointer flags and the interactable checks to one state, then shows that state as
// a tint and a scale. The pointer handlers and the enable and disable hooks go through applyState,
// which records the state it showed. Update compares that record with a fresh state, so a change
// made outside these handlers is shown too.
Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::interactableAt(*gameObject()); }

SelectionState Selectable::state() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::applyState() {
  SelectionState s = state();
  shown_ = static_cast<int>(s);
  if (Graphic* g = graphic()) {
    g->stateTint = s == SelectionState::Disabled      ? disabledColor
                   : s == SelectionState::Pressed     ? pressedColor
                   : s == SelectionState::Highlighted ? highlightedColor
                                                      : normalColor;
  }
  bool shrink = s == SelectionState::Pressed && pressedScale != 1;
  // The rest scale is taken only on entering the pressed look, so repeated calls don't compound:
  // with pressedScale 0.9 a scale of 1 becomes 0.9 and stays there, not 0.81.
  if (shrink && !scaled_) {
    restScale_ = transform().localScale();
    transform().setLocalScale(restScale_ * pressedScale);
    scaled_ = true;
  } else if (!shrink && scaled_) {
    transform().setLocalScale(restScale_);
    scaled_ = false;
  }
}

void Selectable::OnPointerDown(const PointerEvent&) {
  pressed_ = true;
  applyState();
}
void Selectable::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  applyState();
}
void Selectable::OnPointerEnter(const PointerEvent&) {
  hovered_ = true;
  applyState();
}
void Selectable::OnPointerExit(const PointerEvent&) {
  hovered_ = false;
  applyState();
}
void Selectable::OnEnable() { applyState(); }
// With both flags cleared the state can't be Pressed, so applyState also gives a shrunken object
// its rest scale back.
void Selectable::OnDisable() {
  pressed_ = hovered_ = false;
  applyState();
}
// Interactable can be switched by code or a canvas group at any time.
void Selectable::Update() {
  if (static_cast<int>(state()) != shown_) applyState();
}

}  // namespace gx
