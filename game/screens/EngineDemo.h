// The engine demo screen: a button that counts, a switch that fades a panel, a star burst on demand.
#pragma once

#include "engine/core/Component.h"

namespace gravenix {

class EngineDemo : public gx::Component {
 public:
  int clicks = 0;
  // The counting button: counts, says so and bursts the stars.
  void press();
  // The switch: the glass panel fades out when off and back when on.
  void fade(bool shown);
};

}  // namespace gravenix
