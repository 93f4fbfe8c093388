// The game panel's pause button.
#pragma once

#include "engine/core/Component.h"

namespace gravenix {

class ButtonPause : public gx::Component {
 public:
  void onClick();
};

}  // namespace gravenix
