// Swaps a switch's icon between its on and off pictures when the switch changes.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"

namespace gravenix {

class ToggleControl : public gx::Component {
 public:
  gx::Ref<gx::Image> label;
  std::shared_ptr<const gx::Sprite> iconOn, iconOff;

  void onChecked(bool isChecked);
};

}  // namespace gravenix
