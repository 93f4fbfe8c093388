// The badge on the hint button: shows how many hints are left.
#pragma once

#include "engine/core/Component.h"

namespace gravenix {

class TipCount : public gx::Component {
 public:
  void Update() override;

 private:
  int shown_ = -1;
};

}  // namespace gravenix
