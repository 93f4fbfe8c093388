// Driven by unscaled time so idle wobbles keep moving on a paused screen.
#include "shell/anim/LinearAnimatior.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "shell/anim/DecorHold.h"

namespace gravenix {

GX_REGISTER(LinearAnimatior) {
  t.field("rotZ", &LinearAnimatior::rotZ)
      .field("rotZampl", &LinearAnimatior::rotZampl)
      .field("rotZfreq", &LinearAnimatior::rotZfreq)
      .field("rotZoffset", &LinearAnimatior::rotZoffset)
      .field("rotZphase", &LinearAnimatior::rotZphase)
      .field("rotZvelocity", &LinearAnimatior::rotZvelocity)
      .field("sizeX", &LinearAnimatior::sizeX)
      .field("sizeXampl", &LinearAnimatior::sizeXampl)
      .field("sizeXfreq", &LinearAnimatior::sizeXfreq)
      .field("sizeXphase", &LinearAnimatior::sizeXphase)
      .field("sizeXoffset", &LinearAnimatior::sizeXoffset)
      .field("sizeY", &LinearAnimatior::sizeY)
      .field("sizeYampl", &LinearAnimatior::sizeYampl)
      .field("sizeYfreq", &LinearAnimatior::sizeYfreq)
      .field("sizeYphase", &LinearAnimatior::sizeYphase)
      .field("sizeYoffset", &LinearAnimatior::sizeYoffset)
      .field("posX", &LinearAnimatior::posX)
      .field("posXampl", &LinearAnimatior::posXampl)
      .field("posXfreq", &LinearAnimatior::posXfreq)
      .field("posXoffset", &LinearAnimatior::posXoffset)
      .field("posXvelocity", &LinearAnimatior::posXvelocity)
      .field("posY", &LinearAnimatior::posY)
      .field("posYampl", &LinearAnimatior::posYampl)
      .field("posYfreq", &LinearAnimatior::posYfreq)
      .field("posYoffset", &LinearAnimatior::posYoffset)
      .field("posYvelocity", &LinearAnimatior::posYvelocity);
  t.method("Recalculate", &LinearAnimatior::Recalculate);
}

void LinearAnimatior::Recalculate() {
  gx::Transform& tr = transform();
  sizeXoffset = tr.localScale().x;
  sizeYoffset = tr.localScale().y;
  rotZoffset = tr.localRotation();
  posXoffset = tr.localPosition().x;
  posYoffset = tr.localPosition().y;
}

void LinearAnimatior::Awake() { Recalculate(); }

void LinearAnimatior::Update() {
  const double now = gx::Engine::get().time().unscaledTime;
  if (DecorHold::held()) {
    if (heldSince < 0) heldSince = now;
    return;
  }
  if (heldSince >= 0) {
    heldFor += now - heldSince;
    heldSince = -1;
  }
  gx::Transform& tr = transform();
  // The waves step 30 times a second: a wobble of a few degrees or hundredths of its size moves its edges by
  // well under a pixel a step, so it looks as smooth as at 60, and the turned picture it makes (the title) is
  // resampled and repainted half as often. On a 60 Hz frame clock every other frame shows the same place.
  float t = std::floor(static_cast<float>(now - heldFor) * kStepsPerSecond + 1e-3f) / kStepsPerSecond;
  // The three forms differ on purpose (phase before or after the frequency, or none); scenes are tuned to them.
  if (rotZ) tr.setLocalRotation(rotZoffset + rotZampl * std::sin(rotZfreq * (rotZphase + t)) + rotZvelocity * t);
  if (sizeX || sizeY) {
    z = tr.localScale();
    if (sizeX) z.x = sizeXoffset + sizeXampl * std::sin(sizeXphase + sizeXfreq * t);
    if (sizeY) z.y = sizeYoffset + sizeYampl * std::sin(sizeYphase + sizeYfreq * t);
    tr.setLocalScale(z);
  }
  if (posX || posY) {
    z = tr.localPosition();
    if (posX) z.x = posXoffset + posXampl * std::sin(posXfreq * t);
    if (posY) z.y = posYoffset + posYampl * std::sin(posYfreq * t);
    tr.setLocalPosition(z);
  }
}

}  // namespace gravenix
