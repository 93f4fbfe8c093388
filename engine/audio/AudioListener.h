// The ear of the scene: the master volume and the global pause every sound source answers to.
#pragma once

#include "engine/core/Component.h"

namespace gx {

class AudioListener : public Component {
 public:
  // Multiplies every source's volume; values outside 0..1 are clamped when applied.
  static inline float volume = 1;
  // Holds every source that does not set ignoreListenerPause; their clocks stop too.
  static inline bool pause = false;
};

}  // namespace gx
