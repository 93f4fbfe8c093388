// The start-up scene's behaviour: on to the main menu at once.
#pragma once

#include "engine/core/Component.h"

namespace gravenix {

class StartSplash : public gx::Component {
 public:
  void Start() override;
};

}  // namespace gravenix
