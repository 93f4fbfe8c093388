// The playhead of one clip on one Animation: where it is, how fast it runs and whether it plays.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace gx {

class AnimationState {
 public:
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float time = 0;  // seconds, unwrapped: a looping clip's time keeps growing
  float speed = 1;
  bool enabled = false;  // playing
  // Overrides the clip's own wrap mode when set.
  std::optional<AnimationClip::WrapMode> wrapMode;

  float length() const { return clip ? clip->length : 0; }
  AnimationClip::WrapMode wrap() const {
    return wrapMode.value_or(clip ? clip->wrapMode : AnimationClip::WrapMode::Once);
  }
  float normalizedTime() const { return length() > 0 ? time / length() : 0; }
  void setNormalizedTime(float t) { time = t * length(); }
};

}  // namespace gx
