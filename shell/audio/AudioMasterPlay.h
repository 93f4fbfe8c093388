// Lets scene controls play and stop audio-manager sounds by name, from code or from data bindings.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace gravenix {

class AudioMasterPlay : public gx::Component {
 public:
  void PlayAudio(const std::string& name);
  void StopAudio(const std::string& name);

  // "PlayAudio" and "StopAudio" with the sound name as argument.
};

}  // namespace gravenix
