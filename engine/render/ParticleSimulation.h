// The service that advances every playing particle system in the animation phase of a frame.
#pragma once

#include <vector>

#include "engine/core/System.h"

namespace gx {

class ParticleSystem;

class ParticleSimulation : public System {
 public:
  static ParticleSimulation& get();
  void add(ParticleSystem* p);
  void remove(ParticleSystem* p);
  void onAnimate() override;
  void onReset() override { systems_.clear(); }

 private:
  std::vector<ParticleSystem*> systems_;
};

}  // namespace gx
