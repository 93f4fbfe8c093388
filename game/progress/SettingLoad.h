// Placed in scenes so that the audio manager's buses follow the stored music and effect settings.
#pragma once

#include "engine/core/Component.h"

namespace gravenix {

class SettingLoad : public gx::Component {
 public:
  void Start() override;
};

}  // namespace gravenix
