// Removes its object once no camera sees it any more, at once or after a delay.
#pragma once

#include "engine/core/Component.h"

namespace gravenix {

class DestroyOnInvibility : public gx::Component {
 public:
  float time = 0;

  void OnBecameInvisible() override;
};

}  // namespace gravenix
