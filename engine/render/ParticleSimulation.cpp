// Ticking of particle systems.
#include "engine/render/ParticleSimulation.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace gx {

// Keeps a list of enabled particle systems without duplicates and steps them by the frame's delta
// time, joining the engine's systems on first use.
ParticleSimulation& ParticleSimulation::get() {
  static ParticleSimulation s;
  static bool registered = false;
  if (!registered) {
    registered = true;
    Engine::get().addSystem(&s);
  }
  return s;
}

void ParticleSimulation::add(ParticleSystem* p) {
  if (std::find(systems_.begin(), systems_.end(), p) == systems_.end()) systems_.push_back(p);
}

void ParticleSimulation::remove(ParticleSystem* p) { std::erase(systems_, p); }

void ParticleSimulation::onAnimate() {
  float dt = Time::deltaTime();
  // Walks a copy so the list may change meanwhile; the lookup skips a system removed earlier in
  // the pass.
  auto now = systems_;
  for (ParticleSystem* p : now)
    if (std::find(systems_.begin(), systems_.end(), p) != systems_.end()) p->Simulate(dt);
}

}  // namespace gx
