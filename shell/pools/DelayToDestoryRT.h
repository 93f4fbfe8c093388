// A real-time countdown that removes or (for pooled entries) deactivates its object after each activation.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace gravenix {

class DelayToDestoryRT : public gx::Component {
 public:
  float time = 3;
  bool isDeactiveOnly = false;

  // Starts the countdown afresh from now.
  void ResetDelay();

  void OnEnable() override;
  void OnDisable() override;

 private:
  gx::Routine countdown();
};

}  // namespace gravenix
