// A procedural wobble: sine waves on rotation, size and position around the object's rest placement.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gravenix {

class LinearAnimatior : public gx::Component {
 public:
  bool rotZ = false;
  float rotZampl = 0, rotZfreq = 0, rotZoffset = 0, rotZphase = 0, rotZvelocity = 0;
  bool sizeX = false;
  float sizeXampl = 0, sizeXfreq = 0, sizeXphase = 0, sizeXoffset = 1;
  bool sizeY = false;
  float sizeYampl = 0, sizeYfreq = 0, sizeYphase = 0, sizeYoffset = 1;
  bool posX = false;
  float posXampl = 0, posXfreq = 0, posXoffset = 1, posXvelocity = 0;
  bool posY = false;
  float posYampl = 0, posYfreq = 0, posYoffset = 1, posYvelocity = 0;
  // Scratch for the value being written.
  gx::Vec3 z{};
  static constexpr float kStepsPerSecond = 30;
  // Real seconds spent at rest under dialogs, left out of the waves' clock so they go on where they stopped.
  double heldFor = 0;
  double heldSince = -1;

  // Takes the current placement as the rest values the waves swing around.
  void Recalculate();

  void Awake() override;
  void Update() override;
};

}  // namespace gravenix
