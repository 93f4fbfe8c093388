// Removes its object a fixed number of seconds after the object starts.
#pragma once

#include "engine/core/Component.h"

namespace gravenix {

class DelayToDestroyOnStart : public gx::Component {
 public:
  float time = 3;

  void Start() override;
};

}  // namespace gravenix
