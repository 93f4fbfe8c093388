// The switch's change notification is bound to onChecked in the scene ("true"/"false" from data).
#include "shell/widgets/ToggleControl.h"

#include "engine/core/TypeRegistry.h"

namespace gravenix {

GX_REGISTER(ToggleControl) {
  t.field("label", &ToggleControl::label)
      .field("iconOn", &ToggleControl::iconOn)
      .field("iconOff", &ToggleControl::iconOff);
  t.method("onChecked", [](ToggleControl& c, const std::string& a) { c.onChecked(a == "true" || a == "1"); });
}

void ToggleControl::onChecked(bool isChecked) {
  if (gx::Image* img = label.get()) img->sprite = isChecked ? iconOn : iconOff;
}

}  // namespace gravenix
