// The engine demo screen: a button that counts, a switch that fades a panel, a star burst on demand.
#pragma once

#include "engine/core/Component.h"

namespace gravenix {

class EngineDemo : public gx::Component {
 public:
  int clicks = 0;
  bool onMessage(const std::string& method, const std::string& arg) override;
};

}  // namespace gravenix
