// Advances every enabled sound source's clock once per frame, on unscaled time, and applies listener state.
#pragma once

#include <vector>

#include "engine/core/System.h"

namespace gx {

class AudioSource;

class AudioSystem : public System {
 public:
  // Registered with the engine on first use.
  static AudioSystem& get();

  void add(AudioSource* s);
  void remove(AudioSource* s);

  void onAnimate() override;
  void onReset() override;

 private:
  AudioSystem() = default;
  std::vector<AudioSource*> sources_;
};

}  // namespace gx
