// Carries the developer's display name, configured per build (the "developerId" of assets/config/links.json).
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace gravenix {

class CommonLib_DevName : public gx::Component {
 public:
  static std::string DevName();
};

}  // namespace gravenix
