// Counts moves made, hints used and time played on the game panel into the statistics counters.
#pragma once

#include "engine/core/Component.h"

namespace gravenix {

class PlayTally : public gx::Component {
 public:
  // Seconds gathered before they are stored: a kill loses less than this, and the store is not hit each frame.
  static constexpr float kStoreEvery = 5.f;

  void Update() override;
  void OnDisable() override;

 private:
  void storeTime();
  // What the board showed last frame; a new generation (a new level, a retry) starts a new baseline.
  int generation_ = -1;
  int moves_ = 0;
  int onBoard_ = 0;
  float unstored_ = 0;
};

}  // namespace gravenix
