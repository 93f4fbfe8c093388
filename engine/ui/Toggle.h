// An on/off switch: clicking flips isOn, shows its check graphic and tells its listeners.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace gx {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  bool isOn = false;
  // Shown while on.
  Ref<Graphic> graphic;
  // The graphic's children (a knob drawn on the "on" face) show and hide with it.
  bool graphicTree = false;
  Ref<ToggleGroup> group;
  UiEvent<bool> onValueChanged;

  // Sets the value; listeners hear of a change only when notify is on.
  void setIsOn(bool on, bool notify = true);

  void OnPointerClick(const PointerEvent&) override;
  void Awake() override;
  // Code that builds a toggle sets its graphic after adding it; the graphic is matched here too.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void showGraphic();
};

}  // namespace gx
