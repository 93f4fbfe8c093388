// A head that now and then tilts one way and back, and sometimes screams with an angry bubble.
#pragma once

#include "engine/core/Component.h"

namespace gravenix {

class Head : public gx::Component {
 public:
  static constexpr float kTilt = 50;  // degrees
  int time = 0;
  int time2 = 0;

  void Update() override;
  void FixedUpdate() override;
  // The rolls themselves, so the odds can be tested without waiting on the clock.
  void tilt(int c);
  void scream(int c);
};

}  // namespace gravenix
