// A pressable widget that fires onClick when released over itself while interactable.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace gx {

class Button : public Selectable {
 public:
  UiEvent<> onClick;

  void OnPointerClick(const PointerEvent&) override;
  // "Click" presses the button from data or the driver (ignored while not interactable).
};

}  // namespace gx
